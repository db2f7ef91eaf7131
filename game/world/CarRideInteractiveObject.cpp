/*
 * Moves through three states on successive uses: Inactive to Active, Active to Inside, and Inside
 * back to Active, so the player can get in and out repeatedly during one ride. While Inside, the
 * camera hangs on CameraHolder and the player is bound to this object; Exit and OnDeactivated undo
 * both together.
 */
#include "world/CarRideInteractiveObject.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"

REGISTER_COMPONENT(CarRideInteractiveObject);

void CarRideInteractiveObject::Fields(engine::FieldVisitor& v) {
    AnimatedInteractiveObject::Fields(v);
    Field(v, "CameraHolder", m_CameraHolder);
    Field(v, "FOV", m_FOV);
    Field(v, "VerticalLookMax", m_VerticalLookMax);
}

engine::Transform* CarRideInteractiveObject::CameraHolder() const {
    return m_CameraHolder ? &m_CameraHolder->GetTransform() : nullptr;
}

void CarRideInteractiveObject::OnInteraction(Agent* agent) {
    AnimatedInteractiveObject::OnInteraction(agent);
    auto* player = dynamic_cast<Player*>(agent);
    switch (m_State) {
    case EState::Inactive:
        m_State = EState::Active;
        break;
    case EState::Active:
        // Only the player gets in.
        if (!player) break;
        player->SetCameraParent(CameraHolder(), m_FOV);
        player->EnterObject(this);
        m_State = EState::Inside;
        break;
    case EState::Inside:
        // Another agent's use leaves the player seated.
        if (player) Exit(player);
        break;
    }
}

void CarRideInteractiveObject::Exit(Player* player) {
    if (!player) return;
    player->ReturnCamera();
    player->ExitObject(this);
    m_State = EState::Active;
    // Sent after the state change, so IsPlayerInside is already false for a receiver.
    Messages::Send(MessageID::InteractiveObject::Leave, this, player);
}

// Frees a seated player as Exit does, but ends in Inactive and sends no Leave. The next use starts
// a new ride.
void CarRideInteractiveObject::OnDeactivated() {
    Player* player = GetGameplayDirector() ? GetGameplayDirector()->GetPlayer() : nullptr;
    if (m_State == EState::Inside && player) {
        player->ReturnCamera();
        player->ExitObject(this);
    }
    m_State = EState::Inactive;
}
