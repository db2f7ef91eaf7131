#pragma once
// A spot that sends bystanders in when the player comes by (walking the right way, if it asks), a limited number
// of times per game.
#include <vector>

#include "world/Trigger.h"

namespace engine {
class AudioClip;
}

class NPCSpawnPoint;

class ScriptActivator : public Trigger {
public:
    static constexpr float LOOK_AT_MIN_DOT = 0.5f; // the player walks within 60 degrees of the zone's forward

    int Activations() const { return m_Activations; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnPlayerEnter(Player* player) override;

private:
    bool CanActivate(const Player* player) const;

    // Set on the level.
    int m_MaxActivations = 1;
    bool m_LookAtDirection = false; // only a player walking along the zone's forward direction
    bool m_SpawnRandom = false;     // one random point instead of every point
    std::vector<NPCSpawnPoint*> m_SpawnPoints;
    const engine::AudioClip* m_ActivationSound = nullptr;

    int m_Activations = 0; // kept through catches
};
