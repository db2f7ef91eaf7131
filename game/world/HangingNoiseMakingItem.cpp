/*
 * The player's touch frees the body and starts a deadline, then each fixed update tests for ground
 * below until the item lands or the time is up, and the noise is made once. m_IsFalling spans
 * touch to noise, while m_IsFinished is set at the touch and stays set until OnReset.
 */
#include "world/HangingNoiseMakingItem.h"

#include <array>
#include <vector>

#include "core/LayerMasks.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(HangingNoiseMakingItem);

void HangingNoiseMakingItem::Fields(engine::FieldVisitor& v) {
    NoiseMakingItem::Fields(v);
    Field(v, "GroundHitTest", m_GroundHitTest);
    Field(v, "HitTestDistance", m_HitTestDistance);
}

void HangingNoiseMakingItem::OnInitialized() {
    m_IsFinished = false;
    m_GroundLayerMask = LayerMasks::Default;
}

void HangingNoiseMakingItem::OnPlayerTriggerEnter(engine::Collider* playerCollider) {
    // A second touch must not restart the fall or push back the deadline.
    if (m_IsFinished) return;
    if (Body()) Body()->SetKinematic(false);
    m_IsFalling = true;
    m_IsFinished = true;
    // Touched at 12.0 s, it makes its noise by about 14.0 s even if no ground is found.
    m_ReportTime = engine::Time::SceneTime() + MAX_FALL_TIME;
    // Has to be set before IgnorePlayer, which does nothing without it.
    m_ActivatingCollider = playerCollider;
    // It falls past the player, not onto its head.
    IgnorePlayer(true);
}

void HangingNoiseMakingItem::OnFixedUpdate() {
    if (!m_IsFalling) return;
    if (engine::Time::SceneTime() > m_ReportTime || HasLanded()) {
        m_IsFalling = false;
        MakeNoise();
    }
}

bool HangingNoiseMakingItem::HasLanded() {
    engine::Vector3 from = m_GroundHitTest ? m_GroundHitTest->GetTransform().Position() : Position();
    // With the default 0.2 m reach and the 0.1 m radius, flat ground is found up to 0.3 m below
    // the test point.
    float reach = m_GroundHitTest ? m_HitTestDistance : FALLBACK_DISTANCE;
    std::array<engine::RaycastHit, MAX_HITS> hits;
    int count = engine::Physics::SphereCastAll(from, HIT_TEST_RADIUS, -engine::Math::UP, reach, hits.data(), MAX_HITS,
                                               m_GroundLayerMask, engine::ETriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        // The test point sits on the item: its own shapes are not the ground.
        engine::SceneObject* hit = hits[i].Collider ? hits[i].Collider->GetObject() : nullptr;
        if (hit && !hit->IsDescendantOf(GetObject())) return true;
    }
    return false;
}

void HangingNoiseMakingItem::OnReset() {
    NoiseMakingItem::OnReset();
    if (Body()) Body()->SetKinematic(true);
    m_IsFinished = false;
    m_IsFalling = false;
    m_ReportTime = 0.0f;
    // The collider of the last touch is still stored, so this undoes exactly that pair; before a
    // first touch it does nothing.
    IgnorePlayer(false);
}

void HangingNoiseMakingItem::IgnorePlayer(bool ignore) {
    if (!m_ActivatingCollider) return;
    std::vector<engine::Collider*> colliders;
    GetObject()->GetComponentsInChildren(colliders, true);
    for (engine::Collider* collider : colliders) {
        // Triggers are left out, as only solid shapes could push the player.
        if (!collider->IsTrigger()) engine::Physics::IgnoreCollision(*collider, *m_ActivatingCollider, ignore);
    }
}
