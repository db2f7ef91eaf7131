#pragma once
// How log lines name a scene object: the scene file and the object's path, as the scene loader writes them.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

inline std::string PlaceOf(const SceneObject& object) {
    std::string where = "object \"" + object.Path() + "\"";
    return object.GetScene() ? SceneManager::ScenePath(object.GetScene()->Name()) + ": " + where : where;
}

} // namespace engine
