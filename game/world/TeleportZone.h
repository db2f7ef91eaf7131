#pragma once
// A doorway that is not what it seems: walking in puts the player at one of its destinations, picked at random.
#include <vector>

#include "world/Trigger.h"

namespace engine {
class AudioClip;
}

class TeleportPoint;

class TeleportZone : public Trigger {
public:
    const std::vector<TeleportPoint*>& TeleportDestinations() const { return m_TeleportDestinations; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize() override;
    void OnPlayerEnter(Player* player) override;

private:
    std::vector<TeleportPoint*> m_Destinations;          // set on the level; missing entries are skipped
    const engine::AudioClip* m_ActivatedSound = nullptr; // set on the level
    std::vector<TeleportPoint*> m_TeleportDestinations;  // the present destinations
};
