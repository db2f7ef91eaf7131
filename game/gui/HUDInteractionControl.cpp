/*
 * Drives the use of one interactive object from a button. Show stores the object and the player,
 * and Press then either starts a held use, whose progress OnUpdate copies to the ring until
 * Release stops it, or performs the whole use at once. A refused immediate use leads to the hint
 * panel, and a finished one hides the button. Object and player are set together and cleared
 * together, and an object is told to stop before it is let go.
 */
#include "gui/HUDInteractionControl.h"

#include "core/InventoryItemSettings.h"
#include "core/SettingsManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "gui/EventButton.h"
#include "gui/HUDHintControl.h"
#include "gui/HUDItemInfo.h"
#include "player/IEnterableObject.h"
#include "player/Player.h"
#include "world/InteractiveObject.h"

REGISTER_COMPONENT(HUDInteractionControl);

float HUDInteractionControl::ProgressFill(float progress, float duration) {
    // 1.5 seconds of 3 give 0.5. A duration of zero or less gives 1 and avoids the division.
    return duration > 0.0f ? progress / duration : 1.0f;
}

void HUDInteractionControl::Fields(engine::FieldVisitor& v) {
    Field(v, "ActivationProgress", m_ActivationProgress);
}

void HUDInteractionControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_HintControl = GetObject()->GetComponentInChildren<HUDHintControl>(true);
    m_ItemInfo = GetObject()->GetComponentInChildren<HUDItemInfo>(true);
    m_Button = GetObject()->GetComponentInChildren<EventButton>(true);
    m_HintItems.reserve(HINT_CAPACITY);
    if (!m_Button) return;
    m_ButtonImage = m_Button->GetObject()->GetComponentInChildren<engine::Image>("ImageUse", true);
    // The sprite and rotation from the data are kept because Show overwrites both for objects with
    // an icon of their own.
    m_InteractionIconOrg = m_ButtonImage ? m_ButtonImage->GetSprite() : nullptr;
    m_ButtonRotation = m_Button->GetTransform().LocalEulerAngles();
    m_Button->Down().AddListener([this](EventButton*) { Press(); });
    m_Button->Up().AddListener([this](EventButton*) { Release(); });
}

void HUDInteractionControl::OnDeinitialize() {
    if (m_Button) {
        // The listeners capture this control, so they must come off before it goes away. The call
        // clears all listeners of the event.
        m_Button->Down().RemoveAllListeners();
        m_Button->Up().RemoveAllListeners();
    }
}

void HUDInteractionControl::Show(InteractiveObject* interaction, Player* player) {
    // The old object has to be stopped here, before its pointer is overwritten. Showing the same
    // object again skips this step.
    if (m_Interaction && m_Interaction != interaction) m_Interaction->StopInteraction();
    m_Interaction = interaction;
    m_Player = player;
    // Runs after the assignment, so the ring takes its fill from the new object.
    ResetActivationProgress();
    if (m_Button) {
        const engine::Sprite* icon = interaction ? interaction->InteractionIconOverride() : nullptr;
        if (m_ButtonImage) m_ButtonImage->SetSprite(icon ? icon : m_InteractionIconOrg);
        // An override icon is drawn upright; the button's own icon needs the turn it has in the
        // data.
        m_Button->GetTransform().SetLocalEulerAngles(icon ? engine::Vector3(0.0f) : m_ButtonRotation);
        m_Button->Show();
    }
    if (m_ItemInfo && interaction && !interaction->IsInfoHidden())
        m_ItemInfo->Show(interaction->ItemName(), {}, interaction->ItemIcon());
    if (m_HintControl) m_HintControl->Hide();
    SetActive(true);
    OnShow();
}

void HUDInteractionControl::Hide() {
    auto* enterable = dynamic_cast<IEnterableObject*>(m_Interaction);
    // The button must stay while the player is inside, since it still acts on that object. With no
    // object the cast gives null and hiding goes on.
    if (enterable && enterable->IsPlayerInside()) return;
    if (m_Button) m_Button->Hide();
    if (m_ItemInfo) m_ItemInfo->Hide();
    OnHide();
    if (m_HintControl) m_HintControl->Hide();
    // OnHide has already cleared the object, so this takes the empty branch and sets the ring to
    // 0.
    ResetActivationProgress();
}

void HUDInteractionControl::OnHide() {
    if (m_Interaction) m_Interaction->StopInteraction();
    m_Interaction = nullptr;
    m_Player = nullptr;
}

void HUDInteractionControl::ResetActivationProgress() {
    if (!m_ActivationProgress) return;
    m_ActivationProgress->GetObject()->SetActive(false);
    if (m_Interaction) {
        // Stopping comes before the reading, so the ring shows the progress the object reports
        // once stopped.
        m_Interaction->StopInteraction();
        m_ActivationProgress->SetFillAmount(
            ProgressFill(m_Interaction->ActivationProgress(), m_Interaction->ActivationDuration()));
    } else {
        m_ActivationProgress->SetFillAmount(0.0f);
    }
}

void HUDInteractionControl::OnUpdate() {
    if (!m_Interaction || !m_Interaction->IsProgressiveActivation() || !m_ActivationProgress) return;
    m_ActivationProgress->GetObject()->SetActive(true);
    m_ActivationProgress->SetFillAmount(
        ProgressFill(m_Interaction->ActivationProgress(), m_Interaction->ActivationDuration()));
}

void HUDInteractionControl::Press() {
    if (!m_Interaction || !m_Player) return;
    // Must come before StartInteraction, because the reset stops the object and would end the use
    // just begun.
    ResetActivationProgress();
    if (m_Interaction->IsProgressiveActivation()) {
        m_Interaction->StartInteraction(m_Player);
    } else {
        ProcessInteraction();
    }
}

void HUDInteractionControl::Release() {
    if (m_ActivationProgress) m_ActivationProgress->GetObject()->SetActive(false);
    // An object used at once was dealt with in Press, so there is nothing to stop.
    if (!m_Interaction || !m_Interaction->IsProgressiveActivation()) return;
    m_Interaction->StopInteraction();
    if (m_ActivationProgress) m_ActivationProgress->SetFillAmount(0.0f);
}

void HUDInteractionControl::ProcessInteraction() {
    // A use may take the object off the button (the player gets into a ride and the scanner lets it go).
    InteractiveObject* interaction = m_Interaction;
    // Relies on Press having checked object and player. The hint and the hiding apply only if the
    // same object is still on the button, as both work on the current one.
    if (!interaction->Interact(m_Player)) {
        if (m_Interaction == interaction) ShowHint();
    } else if (m_Interaction == interaction && interaction->IsFinished()) {
        Hide();
    }
}

void HUDInteractionControl::ShowHint() {
    if (!m_HintControl) return;
    m_HintItems.clear();
    switch (m_Interaction->GetBlockingType()) {
    case InteractiveObject::EBlockingType::OtherObjects:
        for (InteractiveObject* blocker : m_Interaction->BlockersInfo().Objects) {
            // Finished blockers are left out: of three with one finished, two are listed, under
            // the plural header.
            if (blocker && !blocker->IsFinished()) m_HintItems.push_back(blocker);
        }
        m_HintControl->Show(m_HintItems);
        break;
    case InteractiveObject::EBlockingType::WaitingForWinish:
        // The object itself is what the player has to wait for, so it is the single entry.
        m_HintItems.push_back(m_Interaction);
        m_HintControl->Show(m_HintItems);
        break;
    case InteractiveObject::EBlockingType::ActivationItems:
        // An item id without a settings record shows no hint.
        if (const auto* item = SettingsManager::GetSettings<InventoryItemSettings>(m_Interaction->ActivationItemID()))
            m_HintControl->Show(*item);
        break;
    case InteractiveObject::EBlockingType::None:
    case InteractiveObject::EBlockingType::Attempts:
        break;
    }
}
