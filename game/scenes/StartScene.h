#pragma once
// The menu's scene driver: sets the game up at application start (texts, records, quality), initializes the
// menu's services and asks for the legal terms and the ads consent when they are still needed.
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "scenes/IScene.h"

class Frontend;
class ISceneObject;

class StartScene : public BaseBehaviour, public IScene {
public:
    bool IsReady() const override { return true; }
    engine::Task Initialize(LoadingScreen* loadingScreen) override;
    void Deinitialize() override;
    void Start() override {}

    // Begins a game: loads the level through the loading screen.
    void StartGame();
    bool IsInitialized() const { return m_IsInitialized; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnStart() override;

private:
    engine::Task StartUp();

    std::string m_SceneName = "Merrowby";
    bool m_IsInitialized = false;
    bool m_IsInitializing = false;
    LoadingScreen* m_LoadingScreen = nullptr;
    std::vector<ISceneObject*> m_SceneObjects;
};
