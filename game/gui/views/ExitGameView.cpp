#include "gui/views/ExitGameView.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "gui/Frontend.h"
#include "gui/GUIUtils.h"
#include "scenes/GameScene.h"

REGISTER_COMPONENT(ExitGameView);

void ExitGameView::OnInitialize() {
    m_ButtonBack = GetObject()->GetComponentInChildren<engine::Button>("ButtonBack", true);
    m_ButtonExit = GetObject()->GetComponentInChildren<engine::Button>("ButtonExit", true);
    if (m_ButtonBack) m_ButtonBack->OnClick().AddListener([this] { Close(); });
    if (m_ButtonExit) {
        m_ButtonExit->OnClick().AddListener([this] {
            // The views under the question close as they would on their own (the options keep what was chosen),
            // and the menu runs in real time again.
            GetFrontend()->CloseAllViews();
            engine::Time::SetTimeScale(1.0f);
            if (auto* scene = dynamic_cast<GameScene*>(GetFrontend()->Scene()))
                scene->FinishGame(EExitGameReason::Exit);
        });
    }
}

void ExitGameView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonBack);
    GUIUtils::RemoveAllListeners(m_ButtonExit);
}

bool ExitGameView::OnBack() {
    Close();
    return true;
}
