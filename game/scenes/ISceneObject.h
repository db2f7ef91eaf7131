#pragma once
// A scene service (the gameplay director, the frontend, the input controller): initialized by the scene driver in
// hierarchy order, polled until ready, then started.
class IScene;

class ISceneObject {
public:
    virtual ~ISceneObject() = default;
    virtual void Initialize(IScene* scene) = 0;
    virtual void Deinitialize() = 0;
    virtual void Start(IScene* scene) = 0;
    virtual bool IsReadyForActivation() const = 0;
};
