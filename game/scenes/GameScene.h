#pragma once
// The level's scene driver: creates the message bus, loads the in-game screen on top of the level, initializes the
// level's scene services in hierarchy order, and ends a game by returning to the menu.
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/EExitGameReason.h"
#include "scenes/IScene.h"

class Frontend;
class InputController;
class ISceneObject;

class GameScene : public BaseBehaviour, public IScene {
public:
    static constexpr const char* IN_GAME_SCREEN_SCENE = "InGameScreen";
    static constexpr const char* SCREEN_OBJECT = "Screen";

    bool IsReady() const override;
    engine::Task Initialize(LoadingScreen* loadingScreen) override;
    void Deinitialize() override;
    void Start() override;

    void FinishGame(EExitGameReason reason);
    Frontend* GetFrontend() const { return m_Frontend; }
    InputController* GetInputController() const { return m_InputController; }
    template <class T> T* GetSceneObject() const {
        for (ISceneObject* o : m_SceneObjects) {
            if (T* t = dynamic_cast<T*>(o)) return t;
        }
        return nullptr;
    }

protected:
    void OnStart() override;

private:
    engine::Task StartDirectly();

    Frontend* m_Frontend = nullptr;
    InputController* m_InputController = nullptr;
    LoadingScreen* m_LoadingScreen = nullptr;
    std::vector<ISceneObject*> m_SceneObjects;
};
