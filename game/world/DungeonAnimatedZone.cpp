/*
 * Collects the hanging bodies below the zone once, in Initialize, and switches them all between
 * swaying and still as the player's collider enters and leaves.
 */
#include "world/DungeonAnimatedZone.h"

#include "core/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "world/HangingBody.h"

REGISTER_COMPONENT(DungeonAnimatedZone);

void DungeonAnimatedZone::Initialize(GameplayDirector* director) {
    m_Director = director;
    // Initialize may run again, and the old pointers must not stay in the list.
    m_Bodies.clear();
    GetObject()->GetComponentsInChildren(m_Bodies, true);
    m_IsInitialized = true;
}

void DungeonAnimatedZone::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject()->Tag() == Tags::Player) SetBodiesState(HangingBody::STATE_SWAYING);
}

void DungeonAnimatedZone::OnTriggerExit(engine::Collider& other) {
    if (other.GetObject()->Tag() == Tags::Player) SetBodiesState(HangingBody::STATE_STILL);
}

void DungeonAnimatedZone::SetBodiesState(int state) {
    for (HangingBody* body : m_Bodies) {
        if (state == HangingBody::STATE_SWAYING) {
            // HangingBody writes its resting state to the animator in every late update, so
            // setting the animator alone would be undone within the frame.
            body->Idle();
        } else {
            body->Stop();
        }
        if (auto* animator = body->GetObject()->GetComponent<engine::Animator>()) animator->SetInteger("state", state);
    }
}
