#pragma once
// A scene service (the gameplay director, the frontend, the input controller): initialized by the scene driver in
// hierarchy order, polled until ready, then started.
#include <vector>

class IScene;
namespace engine {
class SceneObject;
}

class ISceneObject {
public:
    virtual ~ISceneObject() = default;
    virtual void Initialize(IScene* scene) = 0;
    virtual void Deinitialize() = 0;
    virtual void Start(IScene* scene) = 0;
    virtual bool IsReadyForActivation() const = 0;
};

namespace SceneObjects {
// Every scene service on the object and below it, inactive ones included, in hierarchy order.
void Collect(engine::SceneObject* root, std::vector<ISceneObject*>& out);
// Deinitializes them in list order and empties the list.
void DeinitializeAll(std::vector<ISceneObject*>& sceneObjects);
} // namespace SceneObjects
