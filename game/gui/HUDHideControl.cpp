/*
 * Turns one button into a toggle between entering and leaving a hiding place. Show stores the
 * place, a click acts on the player that place reports, and OnHide forgets it again, so later
 * clicks do nothing.
 */
#include "gui/HUDHideControl.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "player/IHidingPlace.h"
#include "player/Player.h"

REGISTER_COMPONENT(HUDHideControl);

void HUDHideControl::OnInitialize() {
    HUDButtonControl::OnInitialize();
    m_ImageHide = GetObject()->GetComponentInChildren<engine::Image>("ImageHide", true);
    m_ImageUnhide = GetObject()->GetComponentInChildren<engine::Image>("ImageUnhide", true);
    ShowHidden(false);
}

void HUDHideControl::Show(IHidingPlace* hidingPlace) {
    SetActive(true);
    OnShow();
    m_HidingPlace = hidingPlace;
}

void HUDHideControl::OnShow() {
    HUDButtonControl::OnShow();
    // Each showing starts on the hide picture; only a click brings up the other one.
    ShowHidden(false);
}

void HUDHideControl::OnHide() {
    m_HidingPlace = nullptr;
}

void HUDHideControl::OnButtonClicked() {
    if (!m_HidingPlace || !m_HidingPlace->CanUse()) return;
    Player* player = m_HidingPlace->GetPlayer();
    if (!player) return;
    if (player->IsHidden()) {
        player->LeaveHidingPlace(m_HidingPlace);
    } else {
        player->UseHidingPlace(m_HidingPlace);
    }
    // The picture follows the state the player reports after the call, not an assumed flip, so it
    // stays right if the call changed nothing.
    ShowHidden(player->IsHidden());
}

void HUDHideControl::ShowHidden(bool isHidden) {
    if (m_ImageHide) m_ImageHide->GetObject()->SetActive(!isHidden);
    if (m_ImageUnhide) m_ImageUnhide->GetObject()->SetActive(isHidden);
}
