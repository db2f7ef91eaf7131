/*
 * Brings a level up in three steps: Initialize, polling IsReady, then Start. The loading screen
 * takes these steps when it opened the level; otherwise the task begun in OnStart takes them
 * itself. Initialize fills m_SceneObjects, and readiness, start and teardown all walk that one
 * list in the same order. FinishGame hands control back to the loading screen received in
 * Initialize.
 */
#include "scenes/GameScene.h"

#include "core/LocalizationManager.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "gui/Frontend.h"
#include "gui/HUDFrameStats.h"
#include "marketing/RateUsManager.h"
#include "player/InputController.h"
#include "scenes/ISceneObject.h"
#include "scenes/LoadingScreen.h"
#include "scenes/SceneManager.h"

REGISTER_COMPONENT(GameScene);

namespace {
constexpr int TARGET_FRAME_RATE = 60;
}

bool GameScene::IsReady() const {
    // An empty list counts as not ready, so a level is not started before Initialize has collected
    // its services.
    if (m_SceneObjects.empty()) return false;
    for (ISceneObject* o : m_SceneObjects) {
        if (!o->IsReadyForActivation()) return false;
    }
    return true;
}

engine::Task GameScene::Initialize(LoadingScreen* loadingScreen) {
    m_LoadingScreen = loadingScreen;
    // The bus comes first, so the services initialized below already find it set up.
    // LoadingScreen::Load takes it down again before the next scene.
    Messages::Initialize();
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    LocalizationManager::LoadSystemLanguage();

    std::shared_ptr<engine::AsyncLoad> load =
        engine::SceneManager::LoadSceneAsync(IN_GAME_SCREEN_SCENE, engine::ELoadMode::Additive);
    while (!load->IsDone() && !load->Failed())
        co_await engine::NextFrame();
    engine::Scene* screenScene = load->GetScene();
    engine::SceneObject* screen = screenScene ? screenScene->FindRoot(SCREEN_OBJECT) : nullptr;
    if (screen) {
        // The screen has to hang below this object before Collect runs, because Collect searches
        // only this object's hierarchy.
        screen->SetParent(GetObject(), true);
    } else {
        engine::Log::Error(std::string("The scene \"") + IN_GAME_SCREEN_SCENE + "\" has no object \"" + SCREEN_OBJECT +
                           "\"; the level goes on without its screen");
    }

    SceneObjects::Collect(GetObject(), m_SceneObjects);
    // A separate pass before any service is initialized, so GetInputController() already answers
    // inside every service's Initialize. m_Frontend is set only after the frontend's own
    // Initialize, so services earlier in the order still get null from GetFrontend().
    for (ISceneObject* o : m_SceneObjects) {
        if (!m_InputController) m_InputController = dynamic_cast<InputController*>(o);
    }
    for (ISceneObject* o : m_SceneObjects) {
        o->Initialize(this);
        if (auto* frontend = dynamic_cast<Frontend*>(o)) m_Frontend = frontend;
    }
}

void GameScene::Deinitialize() {
    SceneObjects::DeinitializeAll(m_SceneObjects);
}

void GameScene::Start() {
    for (ISceneObject* o : m_SceneObjects)
        o->Start(this);
}

void GameScene::FinishGame(EExitGameReason reason) {
    RateUsManager::SetCheckRateUsState(reason == EExitGameReason::Succes);
    // Without a loading screen the level stays open; only the rate-us state has changed.
    if (m_LoadingScreen) m_LoadingScreen->LoadScene("StartScene");
}

void GameScene::OnStart() {
    StartTask(StartDirectly());
}

engine::Task GameScene::StartDirectly() {
    // Opened by a load: the loading screen drives the scene.
    if (LoadingScreen::Find()) co_return;
    auto* manager = GetObject()->GetComponent<SceneManager>();
    // A missing manager or template gives null here, and the level still runs.
    LoadingScreen* loadingScreen = manager ? manager->GetOrCreateLoadingScreen() : nullptr;
    co_await Initialize(loadingScreen);
    while (!IsReady())
        co_await engine::NextFrame();
    Start();
    UserSettings::SetDifficulty(EDifficulty::DEBUG);
    // Started straight into the level, the developer sees what the frames cost.
    if (m_Frontend) HUDFrameStats::AddTo(m_Frontend->GetObject());
}
