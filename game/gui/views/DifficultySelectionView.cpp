/*
 * Lets the player pick a difficulty card and start a game with it. A card's Selected callback
 * writes its difficulty to UserSettings at once, so the start button passes no choice on to
 * StartGame. Opening the view selects the card of the stored difficulty, and the late update
 * selects it again when the event system has no selected object.
 */
#include "gui/views/DifficultySelectionView.h"

#include "core/UserSettings.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "gui/Frontend.h"
#include "gui/GUIUtils.h"
#include "gui/views/DifficultyItem.h"
#include "gui/views/StartView.h"
#include "scenes/StartScene.h"

REGISTER_COMPONENT(DifficultySelectionView);

void DifficultySelectionView::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_DifficultyItems.clear();
    o->GetComponentsInChildren(m_DifficultyItems, true);
    m_ButtonStart = o->GetComponentInChildren<engine::Button>("ButtonStart", true);
    m_ButtonBack = o->GetComponentInChildren<engine::Button>("ButtonBack", true);
    if (m_ButtonStart) {
        // In a scene that is not a StartScene the cast gives null: no game is started, but the
        // view still closes.
        m_ButtonStart->OnClick().AddListener([this] {
            if (auto* scene = dynamic_cast<StartScene*>(GetFrontend()->Scene())) scene->StartGame();
            Close();
        });
    }
    if (m_ButtonBack) m_ButtonBack->OnClick().AddListener([this] { OnBack(); });
    for (DifficultyItem* item : m_DifficultyItems) {
        item->Selected = [](DifficultyItem* selected) { UserSettings::SetDifficulty(selected->Difficulty()); };
    }
}

void DifficultySelectionView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonStart);
    GUIUtils::RemoveAllListeners(m_ButtonBack);
    for (DifficultyItem* item : m_DifficultyItems)
        item->Selected = nullptr;
}

void DifficultySelectionView::OnOpen() {
    // The cards show the player's stored choice; the scene's own choice counts only when no card has the stored
    // difficulty (a development start).
    EDifficulty stored = UserSettings::GetDifficulty();
    DifficultyItem* chosen = nullptr;
    for (DifficultyItem* item : m_DifficultyItems) {
        if (item->Difficulty() == stored) chosen = item;
    }
    // The test on `chosen` keeps the stored match from the first pass; without one, the first card
    // that is already selected wins.
    for (DifficultyItem* item : m_DifficultyItems) {
        if (!chosen && item->IsSelected()) chosen = item;
    }
    if (chosen) chosen->Select();
}

void DifficultySelectionView::OnLateUpdate() {
    // A selection on something else, such as the start button, is left alone; only an empty one
    // returns to the stored card.
    if (engine::EventSystem::Current().SelectedObject()) return;
    EDifficulty stored = UserSettings::GetDifficulty();
    for (DifficultyItem* item : m_DifficultyItems) {
        if (item->Difficulty() == stored) {
            item->Select();
            break;
        }
    }
}

bool DifficultySelectionView::OnBack() {
    GetFrontend()->Show<StartView>();
    return true;
}
