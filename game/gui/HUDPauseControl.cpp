/*
 * Turns a press into a pause menu request, sent through Messages with this control.
 */
#include "gui/HUDPauseControl.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(HUDPauseControl);

void HUDPauseControl::OnButtonClicked() {
    Messages::Send(MessageID::HUD::PauseMenuRequest, this);
}
