#pragma once
// A sensing part of an agent that looks along a line for what is in front of it: the player's scanners for usable
// objects and pickups. Each keeps its own hit buffer, so scanning allocates nothing.
#include <array>
#include <cstdint>

#include "ai/AgentComponent.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

class ComponentSensor : public AgentComponent {
public:
    static constexpr int HIT_BUFFER_SIZE = 20;

    bool IsActive() const { return m_IsActive; }
    void SetIsActive(bool active);

protected:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // The collider nearest along a sphere cast, or none when nothing is hit.
    engine::Collider* CastNearest(const engine::Vector3& origin, float radius, const engine::Vector3& direction,
                                  float maxDistance, uint32_t layerMask, engine::ETriggerInteraction triggers);

    bool m_IsActive = false;

private:
    std::array<engine::RaycastHit, HIT_BUFFER_SIZE> m_Hits{};
};
