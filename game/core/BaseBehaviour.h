#pragma once
// The common base of the game's scene components: scene drivers, the player, agents, level objects, spawn points,
// waypoints and effects. Start and per-frame hooks come from the engine component (OnStart, OnUpdate).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class BaseBehaviour : public engine::Component {
public:
    engine::Vector3 Position() const;
    void SetPosition(const engine::Vector3& position);
    engine::Vector3 Forward() const;
    void SetActive(bool isActive);
};
