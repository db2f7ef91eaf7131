/*
 * Turns the taking of one inventory item into a remote use of this object, listening from
 * OnInitialized to OnDeinitialized. Items are matched by ID, so any item with the activation ID
 * will do.
 */
#include "world/PickupListenerInteractiveObject.h"

#include "core/InventoryItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/scene/Registry.h"
#include "player/Player.h"

REGISTER_COMPONENT(PickupListenerInteractiveObject);

void PickupListenerInteractiveObject::OnInitialized() {
    Messages::Subscribe(MessageID::Player::InventoryItemTaken, this,
                        &PickupListenerInteractiveObject::OnInventoryItemTaken);
}

void PickupListenerInteractiveObject::OnDeinitialized() {
    Messages::Unsubscribe(MessageID::Player::InventoryItemTaken, this,
                          &PickupListenerInteractiveObject::OnInventoryItemTaken);
}

void PickupListenerInteractiveObject::OnInventoryItemTaken(const MessageArg& sender, const MessageArg& payload) {
    const auto* item = payload.As<InventoryItemSettings>();
    // The message's sender is passed on as the one using the object.
    if (item && item->ID() == ActivationItemID()) RemoteInteraction(sender.As<Player>());
}
