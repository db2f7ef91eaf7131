/*
 * Fills the result screen from the GameplayDirector at each opening and reports through IsFinished
 * once it is closed. The widgets are looked up in OnInitialize, and one that is not found is
 * skipped later. Without a director only the trophies are set, as for attempt 1, and the texts
 * stay as they were.
 */
#include "gui/views/GameSuccessView.h"

#include <cmath>

#include "core/GameSettings.h"
#include "core/LocalizationManager.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/ISecret.h"
#include "gui/Frontend.h"
#include "gui/GUIUtils.h"
#include "gui/SimpleToggleItem.h"

REGISTER_COMPONENT(GameSuccessView);

void GameSuccessView::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_Button = o->GetComponentInChildren<engine::Button>("Button", true);
    m_TextCounter = o->GetComponentInChildren<engine::Text>("TextCounter", true);
    m_PlayTime = o->GetComponentInChildren<engine::Text>("TextPlayTime", true);
    m_TextDifficulty = o->GetComponentInChildren<engine::Text>("TextDifficulty", true);
    m_Trophies.clear();
    if (engine::SceneObject* trophies = o->FindDescendant("Trophies", true)) {
        trophies->GetComponentsInChildren(m_Trophies, true);
    }
    if (m_Button) m_Button->OnClick().AddListener([this] { Close(); });
}

void GameSuccessView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_Button);
}

int GameSuccessView::TrophiesFor(int attempt) {
    // Attempt 1 gives 3 trophies, attempt 2 gives 2, attempt 3 and later give 1; a value below 1
    // also gives 3.
    return attempt < 2 ? 3 : (attempt < 3 ? 2 : 1);
}

std::string GameSuccessView::FormatPlayTime(float seconds) {
    // Rounding to milliseconds first absorbs small float errors before the seconds are cut off:
    // 59.9996 s becomes 60000 ms and reads "1 mins 0 sec", while 59.9 s still reads "0 mins 59
    // sec".
    long long ms = std::llround(double(seconds) * 1000.0);
    long long totalSeconds = ms / 1000;
    long long hours = (totalSeconds / 3600) % 24;
    long long minutes = (totalSeconds / 60) % 60;
    long long secs = totalSeconds % 60;
    std::string text = hours > 0 ? std::to_string(hours) + " hours " : std::string();
    return text + std::to_string(minutes) + " mins " + std::to_string(secs) + " sec";
}

void GameSuccessView::OnOpen() {
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    if (director && m_TextDifficulty && director->Difficulty()) {
        m_TextDifficulty->SetText(LocalizationManager::GetText(director->Difficulty()->LabelID));
    }
    int lit = TrophiesFor(director ? director->Attempt() : 1);
    // The trophies light up in the order they were found: with `lit` at 2, indices 0 and 1 go on
    // and the rest go off. Each one is set, so nothing remains from an earlier opening.
    for (size_t i = 0; i < m_Trophies.size(); ++i)
        m_Trophies[i]->SetIsOn(int(i) < lit);
    if (director && m_TextCounter) {
        int discovered = 0;
        for (const ISecret* secret : director->Secrets())
            discovered += secret->IsDiscovered() ? 1 : 0;
        m_TextCounter->SetText(std::to_string(discovered) + " / " + std::to_string(director->Secrets().size()));
    }
    if (director && m_PlayTime) m_PlayTime->SetText(FormatPlayTime(director->PlayTime()));
    m_IsFinished = false;
}

void GameSuccessView::OnClose() {
    m_IsFinished = true;
}
