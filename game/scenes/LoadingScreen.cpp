/*
 * Moves the game from one scene to the next in a single task that outlives both. LoadScene resets
 * the state and starts Load, which deinitializes the old driver and the message bus, loads the
 * scene by name, and lets InitializeScene find and prepare the new driver. Load then polls that
 * driver until it is ready and calls StartGame. m_Scene is set only between finding the driver and
 * starting it, and m_IsLoading keeps a second load from overlapping the first.
 */
#include "scenes/LoadingScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/Messages.h"
#include "engine/assets/Assets.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/IScene.h"

REGISTER_COMPONENT(LoadingScreen);

namespace {
constexpr float TEARDOWN_PAUSE = 0.5f; // s of real time, so a load started while paused goes on
// Load progress from which the scene may activate.
constexpr float ACTIVATION_PROGRESS = 0.9f;

// Returns the first component that is also an IScene, or null if the object has none.
IScene* FindDriver(engine::SceneObject* object) {
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        if (auto* scene = dynamic_cast<IScene*>(object->GetComponentAt(i))) return scene;
    }
    return nullptr;
}

std::string Lowered(std::string s) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII text.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
} // namespace

LoadingScreen* LoadingScreen::Find() {
    return engine::World::Instance().FindComponent<LoadingScreen>(true);
}

void LoadingScreen::OnAwake() {
    engine::SceneObject* o = GetObject();
    m_TextTouchToStart = o->GetComponentInChildren<engine::Text>("TextTouchToStart", true);
    m_TextProgress = o->GetComponentInChildren<engine::Text>("TextProgress", true);
    m_ImageTouchToStart = o->GetComponentInChildren<engine::Image>("ImageTouchToStart", true);
    m_ProgressBar = o->GetComponentInChildren<engine::Image>("ImageProgressBar", true);
    m_ProgressPanel = o->FindDescendant("ProgressPanel", true);
    if (m_TextTouchToStart) m_TextTouchToStart->GetObject()->SetActive(false);
    if (m_ImageTouchToStart) m_ImageTouchToStart->GetObject()->SetActive(false);
    if (m_ProgressPanel) m_ProgressPanel->SetActive(true);
    // Leaves the children visible if a load has already begun, and hides them otherwise.
    Show(m_IsLoading);
}

void LoadingScreen::Show(bool show) {
    // The screen's own object stays active so that its load task keeps running; its children are what is seen.
    engine::SceneObject* o = GetObject();
    for (size_t i = 0; i < o->ChildCount(); ++i)
        o->Child(i)->SetActive(show);
    // The screen is opaque: drawing the level behind it would only slow the load down.
    if (engine::Renderer* renderer = engine::Renderer::Instance()) renderer->SetViewCovered(show);
}

void LoadingScreen::OnDestroy() {
    // Lifts the cover that Show(true) may have set, or the renderer would keep treating the view
    // as covered after the screen is gone.
    if (engine::Renderer* renderer = engine::Renderer::Instance()) renderer->SetViewCovered(false);
}

void LoadingScreen::LoadScene(std::string_view sceneName) {
    // A request during a running load is dropped, not queued.
    if (m_IsLoading) return;
    m_IsLoading = true;
    Show(true);
    m_SceneName = std::string(sceneName);
    m_IsSceneInitialized = false;
    m_IsWaitingForPlayerStart = false;
    m_LoadingProgress = 0.0f;
    m_Scene = nullptr;
    engine::FrameStats::BeginLoad();
    m_LoadTask = StartTask(Load());
}

void LoadingScreen::SetProgress(float progress) {
    m_LoadingProgress = progress;
    char text[32];
    // Rounds to a whole percent with at least two digits: 0.05 gives "05 %", 0.456 gives "46 %"
    // and 1 gives "100 %".
    std::snprintf(text, sizeof(text), "%02ld %%", std::lround(progress * 100.0f));
    if (m_TextProgress) m_TextProgress->SetText(text);
    if (m_ProgressBar) m_ProgressBar->SetFillAmount(progress);
}

void LoadingScreen::StartGame() {
    // The scene starts while the screen still covers it, and only then is the view uncovered.
    if (m_Scene) m_Scene->Start();
    Show(false);
    m_IsWaitingForPlayerStart = false;
}

engine::Task LoadingScreen::Load() {
    // The teardown waits for the next frame, so the caller of LoadScene, which may belong to the
    // scene about to go, has returned by then.
    co_await engine::NextFrame();
    SetProgress(0.0f);
    if (engine::Scene* active = engine::World::Instance().ActiveScene()) {
        for (size_t i = 0; i < active->RootCount(); ++i) {
            if (IScene* driver = FindDriver(active->Root(i))) {
                driver->Deinitialize();
                // Only the first driver found among the roots is deinitialized.
                break;
            }
        }
    }
    // Comes after the driver's teardown, so services can still reach the bus in their
    // Deinitialize.
    Messages::Deinitialize();
    engine::Assets::ReleaseUnused();
    // The pause is bracketed so that the frame statistics can tell this fixed wait from loading
    // work.
    engine::FrameStats::BeginFixedWait();
    co_await engine::WaitRealSeconds(TEARDOWN_PAUSE);
    engine::FrameStats::EndFixedWait();

    std::shared_ptr<engine::AsyncLoad> load = engine::SceneManager::LoadSceneAsync(m_SceneName);
    // Activation is held back until the loop below sees enough progress: at 0.6 the scene keeps
    // waiting, at 0.9 it is let in.
    load->SetAllowActivation(false);
    while (!load->IsDone()) {
        if (load->Failed()) {
            engine::Log::Error("The scene \"" + m_SceneName + "\" cannot be loaded; the loading screen stays up");
            co_return;
        }
        SetProgress(load->Progress());
        if (load->Progress() >= ACTIVATION_PROGRESS) load->SetAllowActivation(true);
        co_await engine::NextFrame();
    }
    co_await InitializeScene();
    // InitializeScene has already logged the missing driver, and the screen stays up.
    if (!m_Scene) co_return;
    // Services may need more frames after Initialize, so readiness is asked once a frame.
    while (!m_Scene->IsReady())
        co_await engine::NextFrame();
    StartGame();
    m_Scene = nullptr;
    // Cleared after StartGame, so a LoadScene call made from within the driver's Start is still
    // dropped.
    m_IsLoading = false;
}

engine::Task LoadingScreen::InitializeScene() {
    if (m_IsSceneInitialized) co_return;
    engine::Scene* scene = engine::World::Instance().FindScene(m_SceneName);
    // Stops at the first driver found. A missing scene skips the loop and ends in the error below,
    // and a matching root without a driver does not end the search.
    for (size_t i = 0; scene && i < scene->RootCount() && !m_Scene; ++i) {
        // The name is compared without regard to case, so "Scene" and "SCENE" match too.
        if (Lowered(scene->Root(i)->Name()) == "scene") m_Scene = FindDriver(scene->Root(i));
    }
    if (!m_Scene) {
        engine::Log::Error("The scene \"" + m_SceneName +
                           "\" has no root \"scene\" with a scene driver; the loading "
                           "screen stays up");
        co_return;
    }
    // Passes this screen along, so the driver can ask it for the next scene later.
    co_await m_Scene->Initialize(this);
    m_IsSceneInitialized = true;
}
