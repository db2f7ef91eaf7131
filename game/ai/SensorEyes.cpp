/*
 * Decides each frame whether the guard sees the player and turns changes into facts: one when a
 * sighting begins, one when an unhidden player is lost. The held target marks a sighting in
 * progress, so a fact is not repeated while it lasts. Messages from hiding places adjust this: a
 * guard who watches the player hide nearby keeps its target, and the player's coming out starts
 * the sighting anew.
 */
#include "ai/SensorEyes.h"

#include "ai/AIConfig.h"
#include "ai/Agent.h"
#include "ai/FactsManager.h"
#include "ai/IAIEntity.h"
#include "ai/TargetsManager.h"
#include "core/LayerMasks.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/Tags.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/IHidingPlace.h"
#include "player/Player.h"

SensorEyes::SensorEyes(Agent* owner, engine::SceneObject* eyesPosition)
    : SensorBase(owner), m_LayerMask(LayerMasks::Default | LayerMasks::Player | LayerMasks::Interaction),
      m_SensorPosition(eyesPosition), m_AIEntity(dynamic_cast<IAIEntity*>(owner)) {
    if (const AIConfig* config = m_AIEntity ? m_AIEntity->GetAIConfig() : nullptr) {
        m_MaxRange = config->SightRange;
        m_MaxAngle = config->SightAngle;
    }
}

void SensorEyes::OnInitialize() {
    Messages::Subscribe(MessageID::HidingPlace::PlayerEnter, this, &SensorEyes::OnHidingPlacePlayerEnter);
    Messages::Subscribe(MessageID::HidingPlace::PlayerLeave, this, &SensorEyes::OnHidingPlacePlayerLeave);
}

void SensorEyes::OnDeinitialize() {
    Messages::Unsubscribe(MessageID::HidingPlace::PlayerEnter, this, &SensorEyes::OnHidingPlacePlayerEnter);
    Messages::Unsubscribe(MessageID::HidingPlace::PlayerLeave, this, &SensorEyes::OnHidingPlacePlayerLeave);
}

void SensorEyes::OnClean() {
    // The cached player and the message subscriptions are kept; only what this guard has perceived
    // is forgotten.
    m_CanSeeHiddenTarget = false;
    m_Target = nullptr;
}

Player* SensorEyes::GetPlayer() {
    // Looked up until the director has a player, then kept.
    if (!m_TargetStatic && Owner()->GetGameplayDirector()) m_TargetStatic = Owner()->GetGameplayDirector()->GetPlayer();
    return m_TargetStatic;
}

bool SensorEyes::CanSeeValidTarget(bool seeHiddenTarget) {
    Player* player = GetPlayer();
    if (!player || player->IsGhostMode()) return false;
    // A hidden player who keeps still is out of sight; one who moves (under the box) may still be seen.
    if (!seeHiddenTarget && !m_CanSeeHiddenTarget && player->IsHidden() && !player->IsMoving()) return false;

    const engine::Transform& eye = m_SensorPosition ? m_SensorPosition->GetTransform() : Owner()->GetTransform();
    engine::Vector3 origin = eye.Position();
    engine::Vector3 forward = engine::Math::Normalize(eye.Forward());
    engine::Vector3 dir = player->GetTargetPosition() - origin;
    float distance = engine::Math::Magnitude(dir);
    if (!(distance < m_MaxRange)) return false;
    // Tested in three dimensions, so a player behind the eye's plane is rejected before the
    // heading is compared.
    if (engine::Math::Dot(forward, engine::Math::Normalize(dir)) < 0.0f) return false;
    // Only the heading counts: a player above or below the eye point is in view.
    engine::Vector3 flatForward(forward.x, 0.0f, forward.z);
    engine::Vector3 flatDir(dir.x, 0.0f, dir.z);
    // The configured angle is the full width of the view: 120 degrees reaches 60 to either side.
    if (!(engine::Math::Angle(flatForward, flatDir) < m_MaxAngle * 0.5f)) return false;

    engine::RaycastHit hit;
    // The ray runs just as far as the player's target point and reports the first collider of the
    // mask, so a wall in between blocks the view. Hitting nothing counts as not seen.
    if (!engine::Physics::Raycast(origin, dir, hit, distance, m_LayerMask, engine::ETriggerInteraction::Ignore))
        return false;
    engine::SceneObject* seen = hit.Collider ? hit.Collider->GetObject() : nullptr;
    if (!seen) return false;
    if (seen->CompareTag(Tags::Player)) return true;
    // A hidden player is seen by way of the hiding place around them, and an empty one does not
    // count.
    if (seen->CompareTag(Tags::HidingPlace)) {
        auto* place = seen->GetComponent<IHidingPlace>();
        return place && place->GetPlayer();
    }
    return false;
}

void SensorEyes::OnUpdate(float /*deltaTime*/) {
    if (CanSeeValidTarget(false)) {
        UpdateTarget();
    } else {
        TryReportTargetLost();
    }
}

void SensorEyes::UpdateTarget() {
    // A target already held has been reported. Without a fact store the target is not set either,
    // so no later loss is reported for it.
    if (m_Target || !m_AIEntity || !m_AIEntity->Facts()) return;
    Player* player = GetPlayer();
    m_Target = player;
    const AIConfig* config = m_AIEntity->GetAIConfig();
    Fact& fact = FactsManager::GetEmptyFact();
    fact.Type = EFactType::TargetVisual;
    fact.Sender = m_AIEntity;
    fact.TargetVisual = player;
    fact.MaxDistance = config ? config->ReportTargetDistance : 0.0f;
    fact.Lifetime = config ? config->VisualTargetLifetime : 0.0f;
    m_AIEntity->Facts()->AddFact(fact, true);
    // A player noticed while still hidden is remembered as a fact but does not alert the guard.
    if (!player->IsHidden()) m_AIEntity->SetAlert(ALERT_DURATION);
    Trace("sees the player");
}

void SensorEyes::TryReportTargetLost() {
    if (!m_Target) return;
    // The guard watched the player hide and keeps the target, even when the view of the hiding
    // place is blocked.
    if (m_Target->IsHidden() && m_CanSeeHiddenTarget) return;
    // A player lost while hidden is dropped without a fact, so the guard gets no last position to
    // search.
    if (!m_Target->IsHidden() && m_AIEntity && m_AIEntity->Facts()) {
        const AIConfig* config = m_AIEntity->GetAIConfig();
        Fact& fact = FactsManager::GetEmptyFact();
        fact.Type = EFactType::TargetLost;
        fact.Sender = m_AIEntity;
        fact.MaxDistance = config ? config->ReportTargetDistance : 0.0f;
        fact.Lifetime = config ? config->VisualTargetLifetime : 0.0f;
        // The player's position at the moment of loss, copied into the fact beside the player.
        fact.Position = m_Target->Position();
        fact.TargetVisual = m_Target;
        m_AIEntity->Facts()->AddFact(fact, true);
    }
    m_Target = nullptr;
    Trace("loses the player");
}

void SensorEyes::OnHidingPlacePlayerEnter(const MessageArg& sender, const MessageArg& /*payload*/) {
    auto* place = dynamic_cast<IHidingPlace*>(sender.As<engine::Component>());
    if (!place || place->IsInvisibleAfterEnter()) return;
    // Only a guard who has this player as its target can have watched the hiding; the others learn
    // nothing from the message.
    if (!m_Target || place->GetPlayer() != m_Target) return;
    if (engine::Math::Distance(m_Target->Position(), Owner()->Position()) > SEE_HIDING_DISTANCE) return;
    m_CanSeeHiddenTarget = true;
}

void SensorEyes::OnHidingPlacePlayerLeave(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    m_CanSeeHiddenTarget = false;
    TargetsManager* targets = m_AIEntity ? m_AIEntity->Targets() : nullptr;
    FactsManager* facts = m_AIEntity ? m_AIEntity->Facts() : nullptr;
    if (!targets || !facts || targets->GetTarget().Type != ETargetType::Agent) return;
    // The player comes out: the sighting from before the hiding is over, and the eyes start afresh.
    Fact* fact = facts->GetLastFactToInspect();
    if (!fact || fact->Type != EFactType::TargetVisual) return;
    // The old fact is made invalid and the chosen target cleared together, or the guard would go
    // on acting on the earlier sighting. OnClean then drops the held target; if it stayed,
    // UpdateTarget would return early and the player coming out would not be reported.
    fact->IsValid = false;
    targets->Clean();
    OnClean();
}
