#pragma once
// A scene's driver: the component on the scene's root "scene" object that prepares, starts and tears down the
// scene's services.
#include "engine/scene/Task.h"

class LoadingScreen;

class IScene {
public:
    virtual ~IScene() = default;
    virtual bool IsReady() const = 0;
    // Prepares the scene; the caller waits for the task to finish.
    virtual engine::Task Initialize(LoadingScreen* loadingScreen) = 0;
    virtual void Deinitialize() = 0;
    virtual void Start() = 0;
};
