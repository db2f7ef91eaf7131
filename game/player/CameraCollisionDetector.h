#pragma once
// Keeps the player's camera out of walls: its mount pulls in toward the body while a small sphere around it touches
// the level, and returns once a sphere twice as large is clear (the band between keeps it from shaking).
#include <array>

#include "core/BaseBehaviour.h"

namespace engine {
class Collider;
}

class CameraCollisionDetector : public BaseBehaviour {
public:
    static constexpr int MAX_COLLIDERS = 20;

    void Fields(engine::FieldVisitor& v) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    float m_Speed = 3.0f; // m/s of the pull-in and the return
    int m_LayerMask = 0;  // "Default", "Interaction" and "Pickup"
    engine::Vector3 m_DefaultPosition{0.0f};
    engine::Vector3 m_MaxPosition{0.0f}; // pulled in: the rest position with z at 0
    float m_Radius = 0.2f;               // m
    std::array<engine::Collider*, MAX_COLLIDERS> m_Colliders{};
};
