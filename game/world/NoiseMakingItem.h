#pragma once
// A loose thing on a shelf or a table (tin cans, a bell, a toy drum): the player walking into it kicks it away and
// it clatters, which guards hear and come to look at. It clatters at most once per reactivation delay, and only
// while the game runs; after a catch it is back where it stood.
#include "core/Sounds.h"
#include "engine/core/Math.h"
#include "world/IAttractiveObject.h"
#include "world/Trigger.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

class NoiseMakingItem : public Trigger, public IAttractiveObject {
public:
    engine::Vector3 Position() const override { return BaseBehaviour::Position(); }
    void Inspect(Agent* /*agent*/) override {}

    virtual bool IsFinished() const { return false; }
    engine::Rigidbody* Body() const { return m_Rigidbody; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize() override;
    void OnReset() override;
    void OnPlayerEnter(Player* player) override;
    virtual void OnInitialized() {}
    virtual void OnPlayerTriggerEnter(engine::Collider* playerCollider);
    // One clip and a noise guards hear, unless cooling down or the game stands.
    void MakeNoise();

private:
    // Set on the level.
    Sounds m_Sounds;                  // one drawn per noise; none: silent, and no noise
    float m_ReactivationDelay = 2.0f; // s between two noises
    float m_Force = 5.0f;             // N s of the kick

    engine::Rigidbody* m_Rigidbody = nullptr;
    engine::Vector3 m_PositionBackup{0.0f};
    engine::Quaternion m_RotationBackup = engine::Math::IDENTITY;
    float m_NextActivationTime = 0.0f; // s of scene time
};
