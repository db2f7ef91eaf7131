#pragma once
// A show cannon blocking a passage: a use fires it, and the player who fired it may walk through its barrel until
// a few steps past it.
#include "world/AnimatedInteractiveObject.h"

namespace engine {
class Collider;
}
class Player;

class CannonInteractiveObject : public AnimatedInteractiveObject {
public:
    static constexpr float PASS_DISTANCE = 3.0f; // m from the cannon at which it is solid for the player again

    bool IsPlayerCollisionIgnored() const { return m_IsPlayerCollisionIgnored; }

    void OnUpdate() override;

protected:
    void OnInitialized() override;
    void OnInteraction(Agent* agent) override;

private:
    bool m_IsPlayerCollisionIgnored = false;
    engine::Collider* m_PhysicsCollider = nullptr; // the first collider of the cannon and its parts
    Player* m_Player = nullptr;                    // who fired it and passes through
};
