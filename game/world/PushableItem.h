#pragma once
// The player's shove: loose boxes and crates the player walks into slide away with a scrape, and the scrape may
// draw the guards. It sits on the player, the only one told about the capsule's bumps, so its noise is where the
// player is.
#include "core/BaseBehaviour.h"
#include "world/IAttractiveObject.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

class PushableItem : public BaseBehaviour, public IAttractiveObject {
public:
    static constexpr float STANDING_ON = -0.3f; // a bump steeper down than this (y of the move) is standing on it

    engine::Vector3 Position() const override { return BaseBehaviour::Position(); }
    void Inspect(Agent* /*agent*/) override {}

    void OnStart() override;
    void OnControllerColliderHit(const engine::ControllerHit& hit) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    float m_PushForce = 2.0f; // m/s given to the pushed thing per unit of the move's direction
    const engine::AudioClip* m_Sound = nullptr;
    float m_AttractEnemyChance = 1.0f; // 0..1 per bump
    engine::AudioSource* m_AudioSource = nullptr;
};
