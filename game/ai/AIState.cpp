/*
 * Turns what a guard's state wants into movement, turning, animation and speech. The wanted
 * position, look direction and planned speech are kept between frames, and Update acts on them
 * after the state's own OnUpdate; a zero vector means there is no position or direction to pursue.
 * On an off-mesh link, ordinary walking and turning give way to a coroutine that carries the guard
 * across. ExitState drops the position and the speech and starts the cooldown that GetIsValid
 * checks.
 */
#include "ai/AIState.h"

#include "ai/AIConfig.h"
#include "ai/Agent.h"
#include "ai/Blackboard.h"
#include "ai/ComponentSpeaker.h"
#include "ai/IAIEntity.h"
#include "ai/NavMeshUtils.h"
#include "ai/TargetsManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "world/OpenableInteractiveObject.h"

namespace {

engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0.0f, v.z};
}

bool IsZero(const engine::Vector3& v) {
    return v == engine::Vector3(0.0f);
}

} // namespace

AIState::AIState(IAIEntity* entity) : m_AIEntity(entity) {}

// Null without an entity, which is why GoTo and the animation helpers check the result first.
Agent* AIState::Owner() const {
    return m_AIEntity ? m_AIEntity->Owner() : nullptr;
}

AIConfig* AIState::Config() const {
    return m_AIEntity ? m_AIEntity->GetAIConfig() : nullptr;
}

float AIState::SceneTime() const {
    return engine::Time::SceneTime();
}

// Leaving at 12 s with a reactivation duration of 5 s makes the state valid again from 17 s.
bool AIState::GetIsValid() const {
    return !IsFinished && SceneTime() >= m_ReactivationTime;
}

// Gives null for any target that is not an agent, such as a noise, so callers must check. Unlike
// Owner, this needs an entity to be set.
Agent* AIState::TargetAgent() const {
    const TargetsManager* targets = m_AIEntity->Targets();
    if (!targets || targets->GetTarget().Type != ETargetType::Agent) return nullptr;
    return targets->GetTarget().TargetAgent;
}

bool AIState::IsCharmed() const {
    return m_AIEntity->GetBlackboard() && m_AIEntity->GetBlackboard()->IsCharmed();
}

bool AIState::HasValidTarget() const {
    return m_AIEntity->Targets() && m_AIEntity->Targets()->HasValidTarget();
}

void AIState::ExitState() {
    // Runs before the resets, so the derived state can still read its target position and finished
    // flag.
    OnExitState();
    m_PlannedSpeach = nullptr;
    IsFinished = false;
    m_ReactivationTime = SceneTime() + ReactivationDuration();
    TargePosition = engine::Vector3(0.0f);
}

bool AIState::GetIsValidPosition(const engine::Vector3& position) const {
    engine::Vector3 reachable;
    Agent* guard = Owner();
    if (!guard) return false;
    // A mask of -1 has all bits set, so a guard without a navigation agent is not limited to
    // certain areas.
    int areas = guard->NavAgent() ? guard->NavAgent()->AreaMask() : -1;
    return NavMeshUtils::GetSafeNavmeshPosition(guard->Position(), position, areas, reachable, SAFE_POSITION_RADIUS);
}

// Stores the reachable point found for the position, not the position itself; Update does the
// walking. On failure the earlier target and stop distance stay as they were.
bool AIState::GoTo(const engine::Vector3& position, float minDistance) {
    Agent* guard = Owner();
    if (!guard) return false;
    int areas = guard->NavAgent() ? guard->NavAgent()->AreaMask() : -1;
    engine::Vector3 reachable;
    if (!NavMeshUtils::GetSafeNavmeshPosition(guard->Position(), position, areas, reachable, SAFE_POSITION_RADIUS))
        return false;
    TargePosition = reachable;
    // A distance of 0 or less selects the configured stop distance, or 1.5 m without a config.
    m_MinGoToDistance = minDistance > 0.0f ? minDistance : (Config() ? Config()->PursuitStopDistance : 1.5f);
    return true;
}

void AIState::SetMoveAnim() {
    Agent* guard = Owner();
    AIConfig* config = Config();
    if (!guard || !config) return;
    const AnimParamMap& map = config->AnimMapping;
    // An alerted guard whose MoveAlerted has hash 0 falls back to the plain Move parameter.
    const AnimParamInfo& param = guard->IsAlerted() && map.MoveAlerted.IsUsable() ? map.MoveAlerted : map.Move;
    if (!param.IsUsable()) return;
    switch (param.Type) {
    case AnimParamInfo::FLOAT:
        guard->Anim().SetFloat(param.NameHash, guard->NavAgent() ? guard->NavAgent()->Speed() : 0.0f);
        break;
    case AnimParamInfo::BOOL:
        guard->Anim().SetBool(param.NameHash, true);
        break;
    case AnimParamInfo::TRIGGER:
        guard->Anim().SetTrigger(param.NameHash);
        break;
    // Other types, INT among them, set nothing.
    default:
        break;
    }
}

void AIState::SetAlertAnim() {
    Agent* guard = Owner();
    AIConfig* config = Config();
    // Does nothing for a calm guard, so Update can call it after SetMoveAnim on every walking
    // frame.
    if (!guard || !config || !guard->IsAlerted()) return;
    const AnimParamInfo& param = config->AnimMapping.IdleAlerted;
    if (!param.IsUsable()) return;
    if (param.Type == AnimParamInfo::TRIGGER)
        guard->Anim().SetTrigger(param.NameHash);
    else if (param.Type == AnimParamInfo::BOOL)
        guard->Anim().SetBool(param.NameHash, true);
}

// Draws speeches like cards from a shuffled pack: with three clips, each is planned once before
// the pack is refilled. This only plans the clip; Update hands it to the speaker.
void AIState::Speak() {
    if (Speeches.empty()) return;
    if (m_AvailableSpeeches.empty()) {
        // Null clips are left out, so a list of nothing but nulls leaves the pack empty and plans
        // nothing.
        for (const engine::AudioClip* clip : Speeches)
            if (clip) m_AvailableSpeeches.push_back(clip);
    }
    // One speech is planned at a time; a waiting one is neither replaced nor joined by another.
    if (m_PlannedSpeach || m_AvailableSpeeches.empty()) return;
    int index = engine::Random::Range(0, int(m_AvailableSpeeches.size()));
    m_PlannedSpeach = m_AvailableSpeeches[size_t(index)];
    m_AvailableSpeeches.erase(m_AvailableSpeeches.begin() + index);
}

float AIState::HeadingAngleTo(const engine::Vector3& direction) const {
    engine::Vector3 flat = Flat(direction);
    // As good as straight above: the turn is done, as the turn itself would not move.
    if (engine::Math::SqrMagnitude(flat) < engine::Math::EPSILON) return 0.0f;
    // Both directions are flattened, so only the turn on the floor counts: facing (0, 0, 1), a
    // direction of (1, 5, 1) gives 45 degrees.
    return engine::Math::Angle(Flat(Owner()->Forward()), flat);
}

void AIState::TurnTowards(const engine::Vector3& direction, float maxDegrees) {
    engine::Vector3 flat = Flat(direction);
    // Straight above or at the guard there is nothing to turn to.
    if (engine::Math::SqrMagnitude(flat) < engine::Math::EPSILON) return;
    engine::Transform& transform = Owner()->GetTransform();
    engine::Vector3 heading = Flat(transform.Forward());
    // Starting from the flattened heading rather than the current rotation keeps any tilt of the
    // guard out of the turn.
    engine::Quaternion from = engine::Math::LookRotation(heading, engine::Math::UP, transform.Rotation());
    engine::Quaternion to = engine::Math::LookRotation(flat);
    // The limit is per call: 100 degrees/s over a 0.02 s frame allows 2 degrees.
    transform.SetRotation(engine::Math::RotateTowards(from, to, maxDegrees));
}

void AIState::Update(float deltaTime) {
    // Runs first, so a target or direction that the state sets now is acted on in this same frame,
    // and it runs even while the guard waits for a door.
    OnUpdate(deltaTime);
    if (m_WaitTimer > 0.0f) m_WaitTimer -= deltaTime;
    Agent* guard = Owner();
    // A speech the speaker turns down stays planned and is offered again on the next update. This
    // comes before the wait check, so a guard can talk while waiting.
    if (m_PlannedSpeach && guard->Speaker() && guard->Speaker()->Speak(m_PlannedSpeach, false))
        m_PlannedSpeach = nullptr;
    if (m_WaitTimer > 0.0f) return;
    engine::NavMeshAgent* nav = guard->NavAgent();
    if (nav && nav->IsOnOffMeshLink()) {
        HandleOffMeshLink();
        return;
    }
    if (!IsZero(TargePosition)) {
        if (nav) nav->SetDestination(TargePosition);
        // The distance includes height. While the position stays set and the guard stays within
        // reach, OnDestinationReached is called on every update.
        if (engine::Math::Distance(guard->Position(), TargePosition) < m_MinGoToDistance) {
            OnDestinationReached();
        } else {
            SetMoveAnim();
            SetAlertAnim();
        }
    }
    // Checked apart from walking, so one update can do both.
    if (!IsZero(LookDirection)) {
        if (HeadingAngleTo(LookDirection) < ROTATION_DONE_ANGLE)
            OnRotationFinished();
        else
            TurnTowards(LookDirection, (Config() ? Config()->IdleRotationSpeed : 100.0f) * deltaTime);
    }
}

void AIState::HandleOffMeshLink() {
    const engine::OffMeshLinkData& link = Owner()->NavAgent()->CurrentOffMeshLinkData();
    auto* door = link.Owner() ? link.Owner()->GetComponent<OpenableInteractiveObject>() : nullptr;
    if (door && !door->IsOpen()) {
        // The guard pushes the door open and waits for it to swing before going through.
        door->ForceOpen();
        // Update returns early until this runs out; the door is then checked again before the
        // crossing starts.
        m_WaitTimer = DOOR_WAIT_TIME;
        return;
    }
    SetMoveAnim();
    SetAlertAnim();
    // This method runs on every frame spent on the link, so a crossing under way must not be
    // started twice.
    if (!m_OffmeshLinkTask.Ended()) return;
    m_OffmeshLinkTask = Owner()->StartTask(TraverseOffMeshLink(link));
}

// The link data is taken by value because the coroutine goes on over many frames, after the
// caller's reference may have gone stale.
engine::Task AIState::TraverseOffMeshLink(engine::OffMeshLinkData link) {
    Agent* guard = Owner();
    engine::NavMeshAgent* nav = guard ? guard->NavAgent() : nullptr;
    if (!nav) co_return;
    engine::Vector3 end = link.EndPos;
    float distance = engine::Math::Distance(guard->Position(), end);
    // A speed of 0 would make the division below meaningless, so a minimum speed stands in for it.
    float speed = nav->Speed() > 0.0f ? nav->Speed() : LINK_MIN_SPEED;
    float time = distance / speed;
    // The coroutine sets the facing itself, so the agent must not; both ways out of the loop
    // switch this back on.
    nav->SetUpdateRotation(false);
    engine::Transform& transform = guard->GetTransform();
    engine::Vector3 facing = Flat(end - guard->Position());
    if (engine::Math::SqrMagnitude(facing) > engine::Math::EPSILON)
        transform.SetRotation(engine::Math::LookRotation(facing));
    while (true) {
        // Both conditions must hold: crossing 3 m at 2 m/s takes at least 1.5 s, even if the guard
        // is within 0.1 m of the end sooner.
        if (distance <= 0.1f && time <= 0.0f) {
            transform.SetPosition(end);
            nav->SetUpdateRotation(true);
            if (nav->IsActiveAndEnabled()) nav->CompleteOffMeshLink();
            co_return;
        }
        // Something else has taken the agent off the link, so the guard is left where it is and
        // the link is not completed.
        if (!nav->IsOnOffMeshLink()) {
            nav->SetUpdateRotation(true);
            co_return;
        }
        float dt = engine::Time::DeltaTime();
        engine::Vector3 direction = engine::Math::Normalize(end - guard->Position());
        transform.SetPosition(guard->Position() + direction * speed * dt);
        engine::Vector3 flat = Flat(direction);
        if (engine::Math::SqrMagnitude(flat) > engine::Math::EPSILON)
            transform.SetRotation(engine::Math::LookRotation(flat));
        distance = engine::Math::Distance(guard->Position(), end);
        time -= dt;
        // One step is made per frame; the exit checks run again at the top of the loop on the
        // next.
        co_await engine::NextFrame();
    }
}
