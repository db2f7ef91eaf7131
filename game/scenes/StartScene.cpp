/*
 * Prepares the menu, either from its own startup task on a direct start or from the loading screen
 * when the player comes back. Initialize sets up device, language and settings first, then the
 * menu's services, and then waits for the player's answers before it starts the ads. StartGame
 * leaves through the loading screen that Initialize was given.
 */
#include "scenes/StartScene.h"

#include "core/LocalizationManager.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/Quality.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "gui/Frontend.h"
#include "gui/views/AdsConsentView.h"
#include "gui/views/LegalView.h"
#include "marketing/AdsManager.h"
#include "scenes/ISceneObject.h"
#include "scenes/LoadingScreen.h"
#include "scenes/SceneManager.h"

REGISTER_COMPONENT(StartScene);

namespace {
constexpr int TARGET_FRAME_RATE = 60;
}

void StartScene::Fields(engine::FieldVisitor& v) {
    Field(v, "SceneName", m_SceneName);
}

void StartScene::OnStart() {
    StartTask(StartUp());
}

engine::Task StartScene::StartUp() {
    // Opened by a load: the loading screen drives the scene.
    if (LoadingScreen::Find()) co_return;
    // Reached only when no loading screen exists yet, so the menu makes one here for the later
    // load of the level.
    auto* manager = GetObject()->GetComponent<SceneManager>();
    co_await Initialize(manager ? manager->GetOrCreateLoadingScreen() : nullptr);
}

engine::Task StartScene::Initialize(LoadingScreen* loadingScreen) {
    // A call during or after a finished setup returns at once. This matters because the dialogs
    // below can keep the first call waiting for many frames.
    if (m_IsInitializing || m_IsInitialized) co_return;
    m_LoadingScreen = loadingScreen;
    m_IsInitializing = true;
    engine::Device::SetKeepAwake(true);
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    LocalizationManager::LoadSystemLanguage();
    SettingsManager::Initialize();
    int quality = UserSettings::GetQualityLevel();
    // The level is set only when it differs from the current one, which spares a needless change.
    if (quality != engine::Quality::Level()) engine::Quality::SetLevel(quality, true);

    SceneObjects::Collect(GetObject(), m_SceneObjects);
    Frontend* frontend = nullptr;
    for (ISceneObject* o : m_SceneObjects) {
        o->Initialize(this);
        // The first frontend in hierarchy order is the one that shows the dialogs.
        if (!frontend) frontend = dynamic_cast<Frontend*>(o);
    }

    // The legal terms come before the ads question, and each is skipped once answered. Without a
    // frontend or a dialog there is nothing to wait for, and the setup goes on.
    if (!UserSettings::GetIsLegelAccepted() && frontend) {
        LegalView* legal = frontend->ShowDialog<LegalView>();
        while (legal && !legal->IsAccepted())
            co_await engine::NextFrame();
    }
    if (UserSettings::GetAdsConsent() == EAdsConsent::Unknown && frontend) {
        AdsConsentView* consent = frontend->ShowDialog<AdsConsentView>();
        while (consent && consent->Consent() == EAdsConsent::Unknown)
            co_await engine::NextFrame();
    }
    // Runs after the wait above, so an answer given just now is already the one passed on. Without
    // a frontend the consent can still be Unknown here.
    AdsManager::Initialize(UserSettings::GetAdsConsent());
    // Set last, so IsInitialized() stays false while a dialog is open.
    m_IsInitialized = true;
    m_IsInitializing = false;
}

void StartScene::Deinitialize() {
    SceneObjects::DeinitializeAll(m_SceneObjects);
    // The menu comes back through the loading screen and is set up again.
    m_IsInitialized = false;
}

void StartScene::StartGame() {
    // Without a loading screen the call does nothing and the menu stays.
    if (m_LoadingScreen) m_LoadingScreen->LoadScene(m_SceneName);
}
