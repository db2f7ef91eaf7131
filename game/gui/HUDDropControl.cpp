/*
 * Sends a drop request with itself as sender; the receivers do the dropping.
 */
#include "gui/HUDDropControl.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(HUDDropControl);

void HUDDropControl::OnButtonClicked() {
    Messages::Send(MessageID::HUD::DropItemRequest, this);
}
