#pragma once
// The full-screen progress view that lives for the whole run: it tears the old scene down, loads the new one with a
// progress bar, has the new scene's driver initialize it and starts it.
#include <memory>
#include <string>
#include <string_view>

#include "core/BaseBehaviour.h"

namespace engine {
class AsyncLoad;
class Image;
class Text;
} // namespace engine
class IScene;

class LoadingScreen : public BaseBehaviour {
public:
    void LoadScene(std::string_view sceneName);
    void SetProgress(float progress);
    void StartGame();
    bool IsLoading() const { return m_IsLoading; }
    float LoadingProgress() const { return m_LoadingProgress; }
    // The one loading screen of the run, if it exists yet.
    static LoadingScreen* Find();

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    engine::Task Load();
    engine::Task InitializeScene();
    void Show(bool show);

    float m_LoadingProgress = 0.0f;
    bool m_IsSceneInitialized = false;
    bool m_IsWaitingForPlayerStart = false;
    bool m_IsLoading = false;
    std::string m_SceneName;
    engine::Image* m_ProgressBar = nullptr;
    engine::Text* m_TextTouchToStart = nullptr;
    engine::Image* m_ImageTouchToStart = nullptr;
    engine::Text* m_TextProgress = nullptr;
    engine::SceneObject* m_ProgressPanel = nullptr;
    IScene* m_Scene = nullptr;
    engine::TaskHandle m_LoadTask;
};
