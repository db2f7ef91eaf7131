/*
 * Turns the object in the late update, at a limited speed, to face away from a player within
 * range. Without a director or a player it keeps its rotation.
 */
#include "world/OutOfPlayerTurningObject.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"

REGISTER_COMPONENT(OutOfPlayerTurningObject);

void OutOfPlayerTurningObject::Fields(engine::FieldVisitor& v) {
    Field(v, "MinDistance", m_MinDistance);
    Field(v, "RotationSpeed", m_RotationSpeed);
}

void OutOfPlayerTurningObject::OnLateUpdate() {
    Player* player = m_Director ? m_Director->GetPlayer() : nullptr;
    if (!player) return;
    engine::Vector3 offset = player->Position() - Position();
    // Height is dropped, so the range is measured along the ground and the target direction is
    // level.
    offset.y = 0.0f;
    float distance = engine::Math::Magnitude(offset);
    // A distance of 0 gives no direction and would divide by zero below.
    if (distance > m_MinDistance || distance <= 0.0f) return;
    engine::Transform& t = GetTransform();
    engine::Quaternion from = engine::Math::LookRotation(t.Forward(), engine::Math::UP, t.Rotation());
    engine::Quaternion to = engine::Math::LookRotation(-offset / distance);
    // 10 radians/s is about 573 degrees/s, or 9.5 degrees in a frame of 1/60 s.
    float maxDegrees = m_RotationSpeed * engine::Math::RAD2DEG * engine::Time::DeltaTime();
    t.SetRotation(engine::Math::RotateTowards(from, to, maxDegrees));
}
