/*
 * Runs the options list of the main menu: a click on an item arrives in OnItemClicked, which opens
 * a web page or starts a task that asks about personalised ads. The task waits for the dialog's
 * answer and then calls UpdateConsentItems, which shows either the enable or the disable entry.
 * That update also runs at each opening, so the entries follow the consent stored in UserSettings.
 */
#include "gui/views/MainMenuOptionsView.h"

#include "core/GameSettings.h"
#include "core/LocalizedText.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/platform/Device.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "gui/Frontend.h"
#include "gui/GUIUtils.h"
#include "gui/views/AdsConsentView.h"
#include "gui/views/YesNoView.h"

REGISTER_COMPONENT(MainMenuOptionsView);

namespace {
// Text ids that turn the general YesNoView into the question about switching personalised ads off.
constexpr int TEXT_DISABLE_ADS_HEADER = 16;
constexpr int TEXT_DISABLE_ADS_DESCRIPTION = 17;
} // namespace

void MainMenuOptionsView::OnInitialize() {
    m_Items.clear();
    m_Items.reserve(ITEMS_CAPACITY);
    GetObject()->GetComponentsInChildren(m_Items, true);
    // The callback holds this view, so OnDeinitialize has each item drop it again.
    for (OptionsListItem* item : m_Items)
        item->Initialize([this](OptionsListItem* clicked) { OnItemClicked(clicked); });
    m_ButtonExit = GetObject()->GetComponentInChildren<engine::Button>("ButtonBack", true);
    if (m_ButtonExit) m_ButtonExit->OnClick().AddListener([this] { Close(); });
}

void MainMenuOptionsView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonExit);
    for (OptionsListItem* item : m_Items)
        item->Deinitialize();
}

void MainMenuOptionsView::OnOpen() {
    UpdateConsentItems();
}

bool MainMenuOptionsView::OnBack() {
    Close();
    return true;
}

void MainMenuOptionsView::OnItemClicked(OptionsListItem* item) {
    const LinksSettings& links = SettingsManager::Instance().GameSettings().Links;
    switch (item->Type()) {
    case EOptionsType::EnablePersonalisedAds:
        // An earlier question is stopped first, so that no more than one task waits for an answer
        // and updates the entries.
        m_Question.Stop();
        m_Question = StartTask(AskConsent());
        break;
    case EOptionsType::DisablePersonalisedAds:
        m_Question.Stop();
        m_Question = StartTask(AskDisableConsent());
        break;
    case EOptionsType::TermsAndConditions:
        engine::Device::OpenURL(links.TermsOfUse);
        break;
    case EOptionsType::PrivacyPolicy:
        engine::Device::OpenURL(links.PrivacyPolicy);
        break;
    case EOptionsType::ContactUs:
        engine::Device::OpenURL(links.GameWebsite);
        break;
    // An item whose type was not set in the scene data has this value, and a click on it does
    // nothing.
    case EOptionsType::None:
        break;
    }
}

engine::Task MainMenuOptionsView::AskConsent() {
    // The dialog stores the answer itself.
    AdsConsentView* dialog = GetFrontend()->ShowDialog<AdsConsentView>();
    if (!dialog) co_return;
    co_await engine::WaitUntil([dialog] { return dialog->Consent() != EAdsConsent::Unknown; });
    UpdateConsentItems();
}

engine::Task MainMenuOptionsView::AskDisableConsent() {
    YesNoView* dialog = GetFrontend()->ShowDialog<YesNoView>();
    if (!dialog) co_return;
    // The texts have to be set on each use, because the dialog itself does not know which question
    // it asks.
    if (dialog->HeaderText()) dialog->HeaderText()->SetTextID(TEXT_DISABLE_ADS_HEADER);
    if (dialog->DescriptionText()) dialog->DescriptionText()->SetTextID(TEXT_DISABLE_ADS_DESCRIPTION);
    co_await engine::WaitUntil([dialog] { return dialog->Result() != YesNoView::EResult::Unknown; });
    // The question is about switching off, so the answer is turned round: Yes stores Declined, and
    // the other answer stores Accepted.
    UserSettings::SetAdsConsent(dialog->Result() == YesNoView::EResult::Yes ? EAdsConsent::Declined
                                                                            : EAdsConsent::Accepted);
    UpdateConsentItems();
}

// Gives null when the list has no item of the type; UpdateConsentItems checks for that.
OptionsListItem* MainMenuOptionsView::FirstOfType(EOptionsType type) const {
    for (OptionsListItem* item : m_Items) {
        if (item->Type() == type) return item;
    }
    return nullptr;
}

void MainMenuOptionsView::UpdateConsentItems() {
    // Unknown counts as not accepted, so a player who has not answered yet is offered the enable
    // entry.
    bool accepted = UserSettings::GetAdsConsent() == EAdsConsent::Accepted;
    OptionsListItem* enable = FirstOfType(EOptionsType::EnablePersonalisedAds);
    OptionsListItem* disable = FirstOfType(EOptionsType::DisablePersonalisedAds);
    if (enable) enable->GetObject()->SetActive(!accepted);
    if (disable) disable->GetObject()->SetActive(accepted);
    // The keys were on the entry just hidden (or on nothing): they go on from the one that took its place.
    engine::EventSystem& events = engine::EventSystem::Current();
    OptionsListItem* shown = accepted ? disable : enable;
    engine::SceneObject* selected = events.SelectedObject();
    // The activity is tested after both SetActive calls, so an entry hidden just now counts as
    // gone. A selection that is still visible, such as the terms entry, is not moved.
    if (shown && (!selected || !selected->ActiveInHierarchy())) events.SetSelectedObject(shown->GetObject());
}
