/*
 * Carries out the kinds of script step on the owning agent. Walking and turning drive its
 * navigation and transform; the others raise an animator flag, use an object, switch one on or
 * off, or despawn the bystander. Steps set IsFinished when their goal or time is reached, and
 * those without an OnUpdate of their own rely on the base timer. Navigation stopped by one step
 * stays stopped until a walk releases it.
 */
#include "ai/AIScriptCommands.h"

#include "ai/Agent.h"
#include "ai/NPC.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/SpawnManager.h"
#include "world/InteractiveObject.h"
#include "world/OpenableInteractiveObject.h"

namespace {

const int IDLE_PARAM = engine::Animator::StringToHash("Idle");

void StopNavigation(Agent* owner) {
    if (engine::NavMeshAgent* nav = owner->NavAgent()) nav->SetStopped(true);
}

} // namespace

// The animator's flags last one frame, so the idle flag is raised on every frame of the step.
void AIScriptCommandIdle::OnActivate() {
    Owner->Anim().SetBool(IDLE_PARAM, true);
}

void AIScriptCommandIdle::OnUpdate(float deltaTime) {
    Owner->Anim().SetBool(IDLE_PARAM, true);
    // The base timer decides when idling ends; with a negative duration it goes on.
    AIScriptCommand::OnUpdate(deltaTime);
}

void AIScriptCommandIdle::OnDeactivate() {
    Owner->Anim().SetBool(IDLE_PARAM, false);
}

AIScriptCommandWalkTo::AIScriptCommandWalkTo() : AnimParam(engine::Animator::StringToHash("Walk")) {}

void AIScriptCommandWalkTo::OnActivate() {
    if (!Data->Destination) {
        // Skip finishes the step at once, so the manager never calls OnUpdate, which uses the
        // marker unchecked.
        Skip("a marker to walk to");
        return;
    }
    engine::NavMeshAgent* nav = Owner->NavAgent();
    if (!nav) return;
    nav->SetSpeed(Data->Speed == 0.0f ? AIScriptCommandData::DEFAULT_WALK_SPEED : Data->Speed);
    // Earlier steps, including a previous walk, leave navigation stopped, so it has to be released
    // before walking.
    nav->SetStopped(false);
    nav->SetDestination(Data->Destination->GetTransform().Position());
}

void AIScriptCommandWalkTo::OnUpdate(float deltaTime) {
    // Time can end the walk before the marker is reached; a negative duration leaves only arrival.
    AIScriptCommand::OnUpdate(deltaTime);
    engine::Vector3 target = Data->Destination->GetTransform().Position();
    if (engine::NavMeshAgent* nav = Owner->NavAgent()) nav->SetDestination(target);
    Owner->Anim().SetBool(AnimParam, true);
    engine::Vector3 offset = target - Owner->Position();
    // Height is ignored: a marker 0.3 m and 0.4 m away on the floor axes and 2 m higher is at 0.5
    // m, which counts as reached.
    offset.y = 0.0f;
    if (engine::Math::Magnitude(offset) <= REACH_DISTANCE) IsFinished = true;
}

void AIScriptCommandWalkTo::OnDeactivate() {
    StopNavigation(Owner);
}

void AIScriptCommandRotateTo::OnActivate() {
    if (!Data->Destination) {
        Skip("a marker to turn to");
        return;
    }
    StopNavigation(Owner);
}

// The base timer is not called, so the step's Duration has no effect on turning.
void AIScriptCommandRotateTo::OnUpdate(float deltaTime) {
    engine::Vector3 direction = Data->Destination->GetTransform().Position() - Owner->Position();
    direction.y = 0.0f;
    engine::Transform& transform = Owner->GetTransform();
    engine::Quaternion target = engine::Math::LookRotation(direction, engine::Math::UP, transform.Rotation());
    // Speed times the frame time is the share of the remaining turn made now, so the turn slows as
    // it closes: at speed 2 and 0.1 s, 90 degrees shrink to 72, then to about 58.
    engine::Quaternion turned = engine::Math::Slerp(transform.Rotation(), target, Data->Speed * deltaTime);
    transform.SetRotation(turned);
    if (engine::Math::Angle(turned, target) < DONE_ANGLE) IsFinished = true;
}

void AIScriptCommandInteract::OnActivate() {
    if (!Data->Interaction) {
        Skip("an object to use");
        return;
    }
    if (auto* door = dynamic_cast<OpenableInteractiveObject*>(Data->Interaction)) {
        // A door already in the wanted state is left alone, yet the step still lasts its Duration.
        if (door->IsOpen() == Data->IsOpen) return;
        if (Data->IsOpen) {
            door->ForceOpen();
        } else {
            door->ForceClose();
        }
        return;
    }
    Data->Interaction->RemoteInteraction(Owner);
}

void AIScriptCommandWait::OnActivate() {
    GameplayDirector* director = Owner->GetGameplayDirector();
    m_Player = director ? director->GetPlayer() : nullptr;
}

void AIScriptCommandWait::OnUpdate(float /*deltaTime*/) {
    // The base timer is left out on purpose of this rule: a duration of 0 or more never ends the
    // wait.
    if (Data->Duration < 0.0f) IsFinished = true;
}

void AIScriptCommandActivateObject::OnActivate() {
    // Without an object nothing is switched and nothing is logged; the step just runs out its
    // time.
    if (Data->SceneObject) Data->SceneObject->SetActive(true);
}

void AIScriptCommandDeactivateObject::OnActivate() {
    if (Data->SceneObject) Data->SceneObject->SetActive(false);
}

void AIScriptCommandDead::OnActivate() {
    StopNavigation(Owner);
}

// Activation only marks the step finished; the bystander leaves here, when the manager deactivates
// the step on its next update. Without a director, a spawn manager or an NPC as owner, it stays in
// the level.
void AIScriptCommandDespawn::OnDeactivate() {
    GameplayDirector* director = Owner->GetGameplayDirector();
    SpawnManager* spawner = director ? director->GetSpawnManager() : nullptr;
    auto* npc = dynamic_cast<NPC*>(Owner);
    if (spawner && npc) spawner->DespawnNPC(npc);
}
