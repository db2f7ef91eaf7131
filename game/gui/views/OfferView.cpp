/*
 * Presents an offer and turns the player's answer into one result. OnOpen pauses the game and
 * makes the result Active, Show fills in the goods and the price, and the buttons, the back action
 * and the ad's callback all end in Finish. Finish accepts only the first answer, stores it and
 * closes the view; OnClose then lets the game run on. The goods and the payment are not handled
 * here: the code that opened the offer has to act on Result.
 */
#include "gui/views/OfferView.h"

#include "core/InventoryItemSettings.h"
#include "core/LocalizedText.h"
#include "core/SettingsManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/GUIUtils.h"
#include "gui/HUDBuyButton.h"
#include "marketing/AdsManager.h"

REGISTER_COMPONENT(OfferView);

void OfferView::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_ButtonPlayAd = o->GetComponentInChildren<engine::Button>("ButtonPlayAd", true);
    m_ButtonBuy = o->GetComponentInChildren<HUDBuyButton>(true);
    m_ButtonCancel = o->GetComponentInChildren<engine::Button>("ButtonCancel", true);
    m_Text = o->GetComponentInChildren<engine::Text>("TextDescription", true);
    m_TextHeader = o->GetComponentInChildren<LocalizedText>("TextTitle", true);
    m_Image = o->GetComponentInChildren<engine::Image>("ImageBoost", true);
    m_TextAdNotAvailable = o->GetComponentInChildren<LocalizedText>("TextAdNotAvailable", true);
    if (m_ButtonPlayAd) {
        m_ButtonPlayAd->OnClick().AddListener([this] {
            // The flag notes that an ad still holds a callback to this view; OnDeinitialize relies
            // on it.
            m_IsWaitingForAd = AdsManager::ShowRewardedVideo([this](EAdResult result) {
                m_IsWaitingForAd = false;
                // An ad that ends after the offer was closed another way pays nothing.
                if (m_Result == EResultType::Active)
                    Finish(result == EAdResult::Finished ? EResultType::FinishedAdd : EResultType::Canceled);
            });
            // No ad was started, so the button and the notice are brought up to date at once and
            // the offer stays open.
            if (!m_IsWaitingForAd) UpdateAdAvailability();
        });
    }
    if (m_ButtonBuy)
        m_BuyListener = m_ButtonBuy->ButtonClicked().AddListener(
            [this](HUDButtonControl*) { Finish(EResultType::FinishedBought); });
    if (m_ButtonCancel) m_ButtonCancel->OnClick().AddListener([this] { Finish(EResultType::Canceled); });
    m_Result = EResultType::None;
}

void OfferView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonPlayAd);
    GUIUtils::RemoveAllListeners(m_ButtonCancel);
    if (m_ButtonBuy && m_BuyListener >= 0) m_ButtonBuy->ButtonClicked().RemoveListener(m_BuyListener);
    m_BuyListener = -1;
    // The pending callback captured `this`, so it must be dropped before the view goes away.
    if (m_IsWaitingForAd) AdsManager::ForgetRewardedVideoResult();
    m_IsWaitingForAd = false;
}

void OfferView::Show(const engine::Sprite* icon, int headerID, std::string_view text, std::string_view paymentID,
                     int cost, bool canBuy) {
    if (m_Image) m_Image->SetSprite(icon);
    if (m_Text) m_Text->SetText(text);
    if (m_TextHeader) m_TextHeader->SetTextID(headerID);
    if (m_ButtonBuy) {
        // Settings that are not found give null; the button then has no icon but still shows the
        // cost.
        const auto* payment = SettingsManager::GetSettings<InventoryItemSettings>(paymentID);
        m_ButtonBuy->SetIcon(payment ? payment->Icon() : nullptr);
        m_ButtonBuy->SetText(std::to_string(cost));
        m_ButtonBuy->SetInteractable(canBuy);
    }
    // The availability is checked right below, so the next check can wait a full interval.
    m_Timer = AVAILABILITY_CHECK_INTERVAL;
    UpdateAdAvailability();
}

void OfferView::OnOpen() {
    if (GetFrontend() && GetFrontend()->GetGameplayDirector()) GetFrontend()->GetGameplayDirector()->Pause(true);
    // From here on Finish accepts an answer; before the first opening the result is None and
    // Finish ignores it.
    m_Result = EResultType::Active;
    m_Timer = 0.0f;
}

void OfferView::OnClose() {
    // Finish sets its result before it calls Close, so a result still Active here means that the
    // view was closed from outside.
    if (m_Result == EResultType::Active) m_Result = EResultType::Canceled;
    if (GetFrontend() && GetFrontend()->GetGameplayDirector()) GetFrontend()->GetGameplayDirector()->Pause(false);
}

void OfferView::OnUpdate() {
    // Real time: the game is paused while the offer is open.
    m_Timer -= engine::Time::UnscaledDeltaTime();
    if (m_Timer > 0.0f) return;
    m_Timer = AVAILABILITY_CHECK_INTERVAL;
    UpdateAdAvailability();
}

bool OfferView::OnBack() {
    Finish(EResultType::Canceled);
    return true;
}

void OfferView::UpdateAdAvailability() {
    bool available = AdsManager::IsRewardedVideoAvailable();
    if (m_TextAdNotAvailable) m_TextAdNotAvailable->GetObject()->SetActive(!available);
    if (m_ButtonPlayAd) m_ButtonPlayAd->SetInteractable(available);
}

void OfferView::Finish(EResultType result) {
    // A second answer, such as a late click after the offer has ended, must neither change the
    // result nor close the view again.
    if (m_Result != EResultType::Active) return;
    m_Result = result;
    Close();
}
