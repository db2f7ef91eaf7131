#pragma once
// The decoy the player sets down: while it stands, every guard near it is charmed and walks up to watch it; when it
// goes, the guards it charmed are left looking for the player where the decoy stood.
#include <vector>

#include "player/AbilityObject.h"

namespace engine {
class Template;
}
class Enemy;

class AbilityObjectDecoy : public AbilityObject {
public:
    static constexpr size_t TARGETS_CAPACITY = 8;
    static constexpr float CHARM_INTERVAL = 0.25f; // s between charm passes
    static constexpr float CHARM_MIN_TIME = 1.0f;  // s of charm a pass gives at least
    static constexpr float CHARM_MAX_TIME = 3.0f;  // s of charm a pass gives at most

    const std::vector<Enemy*>& Targets() const { return m_Targets; }

    void Fields(engine::FieldVisitor& v) override;
    void OnUpdate() override;

protected:
    void OnInitialize() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void PlaySpawnEffect();

    const engine::Template* m_SpawnEffect = nullptr; // scene data: played when it appears and when it goes
    float m_ScanTime = 0.0f;                         // s to the next charm pass
    std::vector<Enemy*> m_Targets;                   // the guards it charmed
};
