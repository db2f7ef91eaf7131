/*
 * Creates the loading screen on first demand from the template set in the scene data, and keeps
 * the pointer for later calls. LoadScene goes through the same path, so the first load also
 * creates the screen.
 */
#include "scenes/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"
#include "scenes/LoadingScreen.h"

REGISTER_COMPONENT(SceneManager);

void SceneManager::Fields(engine::FieldVisitor& v) {
    Field(v, "LoadingScreen", m_LoadingScreenTemplate);
}

LoadingScreen* SceneManager::GetOrCreateLoadingScreen() {
    if (m_LoadingScreen) return m_LoadingScreen;
    if (!m_LoadingScreenTemplate) {
        engine::Log::Error("SceneManager on \"" + GetObject()->Path() + "\" has no loading-screen template");
        return nullptr;
    }
    engine::SceneObject* object = m_LoadingScreenTemplate->Instantiate();
    // Nothing is cached on failure, so the next call tries again.
    if (!object) return nullptr;
    // The screen must survive the scene change, because the task that performs the change runs on
    // it.
    object->DontDestroyOnLoad();
    m_LoadingScreen = object->GetComponentInChildren<LoadingScreen>(true);
    if (!m_LoadingScreen) {
        engine::Log::Error(m_LoadingScreenTemplate->Path() + ": the loading-screen template has no LoadingScreen");
    }
    return m_LoadingScreen;
}

void SceneManager::LoadScene(std::string_view sceneName) {
    // Does nothing when no screen can be made; a missing template or component has been logged by
    // then.
    if (LoadingScreen* screen = GetOrCreateLoadingScreen()) screen->LoadScene(sceneName);
}
