#pragma once
// The decoy: set down on the navmesh just in front of the player (short of a wall), where it charms the guards
// around it for the ability's duration. It cannot be used where no reachable spot lies ahead.
#include <array>

#include "engine/physics/RaycastHit.h"
#include "player/Ability.h"

class AbilityObjectDecoy;

class AbilityDecoy : public Ability {
public:
    static constexpr int HIT_BUFFER_SIZE = 64;
    static constexpr float CAST_RADIUS = 0.1f;        // m
    static constexpr float CAST_HEIGHT = 0.5f;        // m above the owner's feet, so the floor is no wall
    static constexpr float CAST_DISTANCE = 3.0f;      // m ahead a wall is looked for
    static constexpr float OPEN_DISTANCE = 2.0f;      // m ahead it goes down with no wall in the way
    static constexpr float OPEN_SEARCH_RADIUS = 2.0f; // m around that point the navmesh is searched
    static constexpr float WALL_SEARCH_RADIUS = 3.0f; // m around a wall's hit the navmesh is searched

    AbilityDecoy(const AbilitySettings* settings, Agent* owner, AbilityObjectDecoy* object);

    EAbility Type() const override { return EAbility::Decoy; }
    bool CanActivate() const override;
    AbilityObjectDecoy* Object() const { return m_AbilityObject; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    // Where the decoy would go now; false when nowhere.
    bool GetPlacePosition(engine::Vector3& position) const;

    AbilityObjectDecoy* m_AbilityObject = nullptr;
    mutable std::array<engine::RaycastHit, HIT_BUFFER_SIZE> m_Hits{};
};
