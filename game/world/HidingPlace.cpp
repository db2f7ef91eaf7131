/*
 * Remembers the player while it is in the volume and turns walking in, walking out, hiding and
 * coming out into messages that carry this place. Leave also puts the camera holder back to the
 * local rotation it had at initialization.
 */
#include "world/HidingPlace.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"

REGISTER_COMPONENT(HidingPlace);

void HidingPlace::Fields(engine::FieldVisitor& v) {
    Trigger::Fields(v);
    Field(v, "CameraHolder", m_CameraHolder);
}

void HidingPlace::OnInitialize() {
    if (m_CameraHolder) m_CameraHolderRotation = m_CameraHolder->GetTransform().LocalRotation();
}

void HidingPlace::OnPlayerEnter(Player* /*player*/) {
    m_Player = GetGameplayDirector() ? GetGameplayDirector()->GetPlayer() : nullptr;
    Messages::Send(MessageID::HidingPlace::AreaEnter, this);
}

void HidingPlace::OnPlayerExit(Player* /*player*/) {
    Messages::Send(MessageID::HidingPlace::AreaLeave, this);
    // Cleared after the message, so a listener running during Send can still ask for the player.
    m_Player = nullptr;
}

void HidingPlace::Use() {
    Messages::Send(MessageID::HidingPlace::PlayerEnter, this);
}

void HidingPlace::Leave() {
    Messages::Send(MessageID::HidingPlace::PlayerLeave, this);
    if (m_CameraHolder) m_CameraHolder->GetTransform().SetLocalRotation(m_CameraHolderRotation);
}
