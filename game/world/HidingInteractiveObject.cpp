/*
 * Takes a player into the object and out again through the same interaction. OnInteraction either
 * stores the player, moves the camera to the holder and calls UseHidingPlace, or, when one is
 * already held, asks that player to leave. Use and Leave announce the change by message; Leave
 * also returns the camera, turns the player and clears the held state. OnUpdate shows or hides the
 * mark by distance.
 */
#include "world/HidingInteractiveObject.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"
#include "world/HidingMark.h"

REGISTER_COMPONENT(HidingInteractiveObject);

void HidingInteractiveObject::Fields(engine::FieldVisitor& v) {
    AnimatedInteractiveObject::Fields(v);
    Field(v, "CameraHolder", m_CameraHolder);
    Field(v, "VerticalLookMax", m_VerticalLookMax);
    Field(v, "MarkDistance", m_MarkDistance);
}

engine::Transform* HidingInteractiveObject::CameraHolder() const {
    return m_CameraHolder ? &m_CameraHolder->GetTransform() : nullptr;
}

void HidingInteractiveObject::OnInitialized() {
    AnimatedInteractiveObject::OnInitialized();
    // The viewpoint's world rotation before anyone looked around; Leave restores it, so the
    // turning done during one stay is not kept for the next.
    if (m_CameraHolder) m_OriginalRotation = m_CameraHolder->GetTransform().Rotation();
    m_Mark = GetObject()->GetComponentInChildren<HidingMark>(true);
    if (m_Mark) m_Mark->Initialize();
}

void HidingInteractiveObject::OnInteraction(Agent* agent) {
    AnimatedInteractiveObject::OnInteraction(agent);
    if (m_Player) {
        m_Player->LeaveHidingPlace(this);
        return;
    }
    auto* player = dynamic_cast<Player*>(agent);
    if (!player) return;
    m_Player = player;
    player->SetCameraParent(CameraHolder(), 0.0f);
    player->UseHidingPlace(this);
    m_IsPlayerInside = true;
}

void HidingInteractiveObject::Use() {
    Messages::Send(MessageID::HidingPlace::PlayerEnter, this);
}

void HidingInteractiveObject::Leave() {
    // Kept in a local because m_Player is cleared before the last message, which still carries the
    // player.
    Player* player = m_Player;
    if (player) {
        player->ReturnCamera();
        // Out the way the player looked from inside.
        if (m_CameraHolder) {
            engine::Vector3 forward = m_CameraHolder->GetTransform().Forward();
            forward.y = 0.0f;
            // Looking straight up or down leaves almost no horizontal part to normalize, so the
            // player then keeps its rotation.
            if (engine::Math::SqrMagnitude(forward) > 1e-8f)
                player->GetTransform().SetRotation(engine::Math::LookRotation(engine::Math::Normalize(forward)));
        }
    }
    m_Player = nullptr;
    // Has to come after the forward direction was read above, since this overwrites it.
    if (m_CameraHolder) m_CameraHolder->GetTransform().SetRotation(m_OriginalRotation);
    m_IsPlayerInside = false;
    Messages::Send(MessageID::HidingPlace::PlayerLeave, this);
    // The HUD drops the use button it kept while the player was inside.
    Messages::Send(MessageID::InteractiveObject::Leave, this, player);
}

void HidingInteractiveObject::Exit(Player* player) {
    if (player) player->LeaveHidingPlace(this);
}

void HidingInteractiveObject::OnUpdate() {
    AnimatedInteractiveObject::OnUpdate();
    GameplayDirector* director = GetGameplayDirector();
    if (!m_Mark || !director) return;
    Player* player = director->GetPlayer();
    if (m_IsPlayerInside || !player) {
        m_Mark->Hide();
    } else if (engine::Math::Distance(player->Position(), Position()) <= m_MarkDistance) {
        m_Mark->Show();
    } else {
        m_Mark->Hide();
    }
}
