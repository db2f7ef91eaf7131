/*
 * Lets the player change look sensitivity, music volume and graphics quality while the game is
 * paused. OnOpen loads the current values into the widgets, and OnClose stores or sends what was
 * chosen. The music volume is the exception: it goes to the director while the slider moves.
 * Without a GameplayDirector the view still works, with values from UserSettings and
 * InputController and without a pause.
 */
#include "gui/views/OptionsView.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Quality.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/GUIUtils.h"
#include "gui/views/ExitGameView.h"
#include "player/InputController.h"

REGISTER_COMPONENT(OptionsView);

namespace {
const engine::Color SELECTED_QUALITY{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color OTHER_QUALITY{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

void OptionsView::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_SliderLookSensitivity = o->GetComponentInChildren<engine::Slider>("SliderSensitivity", true);
    m_MusicVolume = o->GetComponentInChildren<engine::Slider>("SliderMusicVolume", true);
    m_ButtonBack = o->GetComponentInChildren<engine::Button>("ButtonBack", true);
    m_ButtonExit = o->GetComponentInChildren<engine::Button>("ButtonExit", true);
    // The quality buttons are the ones in the row of buttons, so a back or exit button of the same name elsewhere
    // is never taken for one.
    auto* row = o->GetComponentInChildren<engine::HorizontalLayoutGroup>(true);
    engine::SceneObject* r = row ? row->GetObject() : nullptr;
    m_ButtonLow = r ? r->GetComponentInChildren<engine::Button>("ButtonLow", true) : nullptr;
    m_ButtonNormal = r ? r->GetComponentInChildren<engine::Button>("ButtonNormal", true) : nullptr;
    m_ButtonHigh = r ? r->GetComponentInChildren<engine::Button>("ButtonHigh", true) : nullptr;
    // The position in this array is the quality level: low is 0, normal 1, high 2. OnOpen and
    // MarkQuality depend on this order, and a button that was not found keeps its place as null.
    m_QualityButtons = {m_ButtonLow, m_ButtonNormal, m_ButtonHigh};

    if (m_ButtonBack) m_ButtonBack->OnClick().AddListener([this] { Close(); });
    if (m_ButtonExit) m_ButtonExit->OnClick().AddListener([this] { GetFrontend()->ShowDialog<ExitGameView>(); });
    if (m_MusicVolume) {
        m_MusicVolume->OnValueChanged().AddListener([this](float volume) {
            // The director is fetched at each change and not captured, since there may be none.
            if (GameplayDirector* director = Director()) director->SetMusicVolume(volume);
        });
    }
}

void OptionsView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonBack);
    GUIUtils::RemoveAllListeners(m_ButtonExit);
    if (m_MusicVolume) m_MusicVolume->OnValueChanged().RemoveAllListeners();
}

GameplayDirector* OptionsView::Director() const {
    return GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
}

void OptionsView::OnOpen() {
    GameplayDirector* director = Director();
    if (director) director->Pause(true);
    if (m_MusicVolume) {
        // Set without notice, so that loading the value does not run the listener and send it back
        // to the director.
        m_MusicVolume->SetValueWithoutNotify(director ? director->MusicVolume() : UserSettings::GetMusiVolume());
    }
    EControlType controlType = director ? director->ControlType() : InputController::ControlType();
    // Range and default depend on the control type, so they are read again at each opening.
    m_LookSensitivity = SettingsManager::Instance().GameSettings().GetLookSensitivity(controlType);
    if (m_SliderLookSensitivity) {
        // The range comes before the value, so that the value is placed within the limits of the
        // current control type and not those of an earlier opening.
        m_SliderLookSensitivity->SetRange(m_LookSensitivity.Range.Min, m_LookSensitivity.Range.Max);
        // Nothing stored yet reads as the record's default, so that closing the options does not store the
        // slider's minimum.
        float stored = UserSettings::GetLookSensitivity(controlType);
        m_SliderLookSensitivity->SetValueWithoutNotify(stored == 0.0f ? m_LookSensitivity.Default : stored);
    }
    // Starts from the level the engine runs at, so closing without a click keeps that level.
    m_SelectedQualityLevel = engine::Quality::Level();
    for (size_t i = 0; i < m_QualityButtons.size(); ++i) {
        if (!m_QualityButtons[i]) continue;
        int level = int(i);
        // `level` is captured by value, as each button needs its own number. The listeners are
        // added at each opening and removed in OnClose; without that removal a second opening
        // would leave two on each button.
        m_QualityButtons[i]->OnClick().AddListener([this, level] { MarkQuality(level); });
    }
    MarkQuality(m_SelectedQualityLevel);
}

void OptionsView::OnClose() {
    if (GameplayDirector* director = Director()) director->Pause(false);
    if (m_SliderLookSensitivity) {
        // The player's controller stores and applies it.
        Messages::Send(MessageID::Options::LookSensitivityChanged, this,
                       MessageArg::Float(m_SliderLookSensitivity->Value()));
    }
    for (engine::Button* button : m_QualityButtons)
        GUIUtils::RemoveAllListeners(button);
    // A click only marks a level; it is stored and applied here. So going from low to high and
    // back to low costs no quality change.
    if (UserSettings::GetQualityLevel() != m_SelectedQualityLevel) {
        UserSettings::SetQualityLevel(m_SelectedQualityLevel);
        // The stored level can differ from the chosen one while the engine already runs at it;
        // then only the setting is written.
        if (engine::Quality::Level() != m_SelectedQualityLevel) engine::Quality::SetLevel(m_SelectedQualityLevel, true);
    }
    // What the player chose here is kept even if the game is ended without a clean exit.
    engine::Prefs::Instance().Save();
}

bool OptionsView::OnBack() {
    Close();
    return true;
}

// Called for a click and also at opening, to show the current level. A level outside 0 to 2
// colours no button as selected but is still remembered.
void OptionsView::MarkQuality(int level) {
    for (size_t i = 0; i < m_QualityButtons.size(); ++i) {
        // A missing button or one without an image is skipped, and the choice is kept all the
        // same.
        engine::Image* image =
            m_QualityButtons[i] ? m_QualityButtons[i]->GetObject()->GetComponent<engine::Image>() : nullptr;
        if (image) image->SetColor(int(i) == level ? SELECTED_QUALITY : OTHER_QUALITY);
    }
    m_SelectedQualityLevel = level;
}
