#pragma once
// A spot that frightens the player who walks in: a scary sound, then, at once or after a random delay, its scary
// objects are set off. Walking in again before a delayed scare restarts the wait.
#include <vector>

#include "core/FloatRange.h"
#include "core/Sounds.h"
#include "world/Trigger.h"

namespace engine {
class AudioSource;
}

class ScaryObject;

class ScareTrap : public Trigger {
public:
    bool IsFinished() const { return m_IsFinished; }
    bool IsDelayedActivation() const { return m_IsDelayedActivation; }
    float ActivationTime() const { return m_ActivationTime; }

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize() override;
    void OnPlayerEnter(Player* player) override;

private:
    void Scare();

    // Set on the level.
    Sounds m_Sounds;
    bool m_FinishAfterActivation = false; // once per game
    FloatRange m_ActivationDelay;         // s between walking in and the scare
    std::vector<ScaryObject*> m_ObjectsToActivation;

    engine::AudioSource* m_Audio = nullptr;
    bool m_IsFinished = false;
    bool m_IsDelayedActivation = false;
    float m_ActivationTime = 0.0f; // s left until a delayed scare
};
