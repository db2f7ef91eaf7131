/*
 * Announces the secret on the player's first entry and switches the trigger's object off on the
 * second, so the message isn't repeated.
 */
#include "world/SecretRoomTrigger.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(SecretRoomTrigger);

void SecretRoomTrigger::OnPlayerEnter(Player* /*player*/) {
    if (m_IsDiscovered) {
        GetObject()->SetActive(false);
        return;
    }
    Messages::Send(MessageID::Secret::Discovered, this);
    m_IsDiscovered = true;
}
