/*
 * Runs two countdowns: one spaces out the downward probes that choose the current surface, the
 * other spaces out the steps. A probe matches the nearest collider's tag against the listed
 * surfaces; a step plays a random clip from that surface's set for the controller's movement type.
 * The surface is kept between probes, so a step needs no probe in the same frame.
 */
#include "player/ComponentFootSteps.h"

#include <algorithm>

#include "core/LayerMasks.h"
#include "core/RaycastUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "player/ComponentPlayerController.h"
#include "player/Player.h"

REGISTER_COMPONENT(ComponentFootSteps);

void SurfaceData::Fields(engine::FieldVisitor& v) {
    Field(v, "SurfaceID", SurfaceID);
    Field(v, "WalkSounds", WalkSounds);
    Field(v, "RunSounds", RunSounds);
    Field(v, "StealthSounds", StealthSounds);
}

void ComponentFootSteps::Fields(engine::FieldVisitor& v) {
    Field(v, "SurfaceData", m_SurfaceData);
    Field(v, "StandingVolume", m_StandingVolume);
    Field(v, "CrouchingVolume", m_CrouchingVolume);
}

void ComponentFootSteps::OnInitialize(Agent* agent) {
    // Null for an agent that is not a Player; Step then returns at once.
    m_Owner = dynamic_cast<Player*>(agent);
    m_Audio = GetObject()->GetComponentInChildren<engine::AudioSource>("Footsteps", true);
}

void ComponentFootSteps::OnUpdate(float deltaTime) {
    ProbeSurface(deltaTime);
    Step();
}

void ComponentFootSteps::ProbeSurface(float deltaTime) {
    m_SurfaceCheckTime -= deltaTime;
    if (m_SurfaceCheckTime > 0.0f) return;
    m_SurfaceCheckTime = SURFACE_CHECK_INTERVAL;
    auto& hits = RaycastUtils::RaycastHits;
    int count =
        engine::Physics::SphereCastAll(Position(), PROBE_RADIUS, -engine::Math::UP, PROBE_DISTANCE, hits.data(),
                                       int(hits.size()), LayerMasks::Default, engine::ETriggerInteraction::Ignore);
    // A miss keeps the last surface, as does a tag that is not in the list.
    if (count <= 0) return;
    engine::RaycastHit nearest = RaycastUtils::GetFirstHitInfo(hits, count);
    if (!nearest.Collider) return;
    const std::string& tag = nearest.Collider->GetObject()->Tag();
    if (m_CurrentSurface && m_CurrentSurface->SurfaceID == tag) return;
    for (const SurfaceData& surface : m_SurfaceData) {
        if (surface.SurfaceID == tag) {
            // Points into m_SurfaceData, so the list must not grow or be reassigned while a
            // surface is current.
            m_CurrentSurface = &surface;
            return;
        }
    }
}

void ComponentFootSteps::Step() {
    if (!m_Owner || !m_Owner->IsAlive()) return;
    ComponentPlayerController* controller = m_Owner->PlayerController();
    if (!controller || controller->IsSpectator() || controller->MovementType() == EMovementType::None) return;
    // Reached only while moving, so standing still pauses the wait for the next step.
    m_NextStepTime -= engine::Time::DeltaTime();
    if (m_NextStepTime > 0.0f) return;
    float speed = controller->CurrentSpeed();
    if (speed <= 0.0f || !m_CurrentSurface) return;
    const Sounds& set = controller->MovementType() == EMovementType::Stealth ? m_CurrentSurface->StealthSounds
                        : controller->MovementType() == EMovementType::Run   ? m_CurrentSurface->RunSounds
                                                                             : m_CurrentSurface->WalkSounds;
    const engine::AudioClip* clip = set.GetRandomClip();
    if (!clip) return;
    // At speed 2 the pace gives 2 / 2 = 1 s, so a 0.4 s clip waits the full second; at speed 4 it
    // gives 0.5 s, and a 0.6 s clip holds the next step back to 0.6 s. The check for speed above 0
    // keeps this division valid.
    m_NextStepTime = std::max(clip->Length(), 2.0f / speed);
    if (!m_Audio) return;
    m_Audio->SetVolume(m_Owner->IsCrouching() || m_Owner->IsHidden() ? m_CrouchingVolume : m_StandingVolume);
    m_Audio->PlayOneShot(clip);
}
