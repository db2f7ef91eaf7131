/*
 * Shows the robot count and wish share of one difficulty and reports when it gets chosen. The
 * numbers are read once, in OnInitialize, from the settings record for the scene's difficulty. The
 * toggle is the only place that holds the selection: Select switches it on, its listener calls
 * Selected, and OnUpdate copies its state to the highlight.
 */
#include "gui/views/DifficultyItem.h"

#include "core/GameSettings.h"
#include "core/LocalizationManager.h"
#include "core/SettingsManager.h"
#include "core/StringUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

REGISTER_COMPONENT(DifficultyItem);

void DifficultyItem::Fields(engine::FieldVisitor& v) {
    Field(v, "Difficulty", m_Difficulty);
}

void DifficultyItem::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_Toggle = o->GetComponent<engine::Toggle>();
    m_HighlightPanel = o->GetComponentInChildren<engine::Image>("ImageHighlightPanel", true);
    m_TextRobots = o->GetComponentInChildren<engine::Text>("TextRobotsCounter", true);
    m_TextGifts = o->GetComponentInChildren<engine::Text>("TextGiftsCounter", true);
    const DifficultySettings* record = SettingsManager::Instance().GameSettings().GetDificultySettings(m_Difficulty);
    if (!record) {
        // Without a record the counters keep their scene texts, and the toggle is still connected
        // below.
        engine::Log::Error("No difficulty record for the difficulty item \"" + o->Path() + "\"");
    } else {
        // Said in words: "3 robots", "70% of the wish list".
        if (m_TextRobots) {
            m_TextRobots->SetText(
                StringUtils::FormatWith(LocalizationManager::GetText(TEXT_ROBOTS), record->NumberOfRobots));
        }
        // 0.7 of the wish list shows as 70%.
        if (m_TextGifts) {
            std::string share = StringUtils::FormatWith("{0}%", record->MinWishesToFulfill * 100.0f);
            m_TextGifts->SetText(StringUtils::FormatWith(LocalizationManager::GetText(TEXT_WISHES), share));
        }
    }
    if (m_Toggle) {
        m_Toggle->OnValueChanged().AddListener([this](bool on) {
            // Switching off is not reported, so an item that loses the selection stays silent;
            // Selected may also be unset.
            if (on && Selected) Selected(this);
        });
    }
}

void DifficultyItem::OnDeinitialize() {
    if (m_Toggle) m_Toggle->OnValueChanged().RemoveAllListeners();
}

bool DifficultyItem::IsSelected() const {
    return m_Toggle && m_Toggle->IsOn();
}

void DifficultyItem::Select() {
    if (m_Toggle) m_Toggle->SetIsOn(true);
    // The toggle's state and the input focus are separate, so the focus is moved here as well.
    engine::EventSystem::Current().SetSelectedObject(GetObject());
}

void DifficultyItem::OnUpdate() {
    // Polled every frame, so the highlight follows the toggle whatever changed it.
    if (m_HighlightPanel) m_HighlightPanel->GetObject()->SetActive(IsSelected());
}
