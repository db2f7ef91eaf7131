/*
 * Finds the scene services below an object and tears them down; both scene drivers keep their
 * service lists through these two functions.
 */
#include "scenes/ISceneObject.h"

#include "engine/scene/SceneObject.h"

void SceneObjects::Collect(engine::SceneObject* root, std::vector<ISceneObject*>& out) {
    std::vector<engine::Component*> components;
    root->GetComponentsInChildren(components, true);
    out.clear();
    for (engine::Component* c : components) {
        // A component need not be a service, so the cast filters out the rest.
        if (auto* o = dynamic_cast<ISceneObject*>(c)) out.push_back(o);
    }
}

void SceneObjects::DeinitializeAll(std::vector<ISceneObject*>& sceneObjects) {
    for (ISceneObject* o : sceneObjects) {
        if (o) o->Deinitialize();
    }
    sceneObjects.clear();
}
