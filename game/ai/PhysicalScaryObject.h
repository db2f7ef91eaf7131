#pragma once
// A scary set piece that falls over when set off (a stack of crates, a suit of armour): it is pushed towards its
// force point, or one of its own force points at random, and stays where it lands.
#include <vector>

#include "ai/ScaryObject.h"

namespace engine {
class Rigidbody;
}

class ForcePoint;

class PhysicalScaryObject : public ScaryObject {
public:
    static constexpr float DEFAULT_FORCE_POWER = 100.0f; // N s

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize() override;
    void OnActivate() override;

private:
    float m_ForcePower = DEFAULT_FORCE_POWER;   // N s, size of the push
    ForcePoint* m_ForceDirection = nullptr;     // scene data: the one way it falls; none: a random own point
    std::vector<ForcePoint*> m_ForceDirections; // the force points below it
    engine::Rigidbody* m_RigidBody = nullptr;
};
