/*
 * Toggles the player's crouch from a click or the input button, both through OnButtonClicked, and
 * then sets the two pictures from the player's state. Without a director or a player a press does
 * nothing.
 */
#include "gui/HUDCrouchControl.h"

#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "player/Player.h"

REGISTER_COMPONENT(HUDCrouchControl);

void HUDCrouchControl::OnInitialize() {
    HUDButtonControl::OnInitialize();
    m_ImageCrouch = GetObject()->GetComponentInChildren<engine::Image>("ImageCrouch", true);
    m_ImageStand = GetObject()->GetComponentInChildren<engine::Image>("ImageStand", true);
}

void HUDCrouchControl::OnButtonClicked() {
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    Player* player = director ? director->GetPlayer() : nullptr;
    if (!player) return;
    player->Crouch();
    // Read after the call, so the pictures follow the state the player is really in, even if the
    // call did not change it.
    if (m_ImageCrouch) m_ImageCrouch->GetObject()->SetActive(!player->IsCrouching());
    if (m_ImageStand) m_ImageStand->GetObject()->SetActive(player->IsCrouching());
}

void HUDCrouchControl::OnUpdate() {
    // The key only while the game runs: with a view open it belongs to the view.
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    // Calls the handler directly, so ButtonClicked listeners hear clicks but not the key.
    if (director && director->IsGameRunning() && engine::Input::Instance().GetButtonDown(INPUT_BUTTON))
        OnButtonClicked();
}
