#pragma once
// A template (prefab): an object with its children and components, stored as data under assets/templates/,
// instantiated at run time or placed in scene files. An instance is named after its template.
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/data/DataNode.h"

namespace engine {

class Scene;
class SceneObject;

class Template : public Asset {
public:
    static std::unique_ptr<Template> LoadAsset(const std::string& path);
    const std::string& Name() const { return m_Name; }
    DataNode Root() const { return m_Document->Root(); }

    // A new instance under `parent`, or at the root of `scene` (the active scene when none). It comes to life at
    // once when its place is live.
    SceneObject* Instantiate(SceneObject* parent = nullptr, Scene* scene = nullptr) const;

private:
    std::unique_ptr<DataDocument> m_Document;
    std::string m_Name;
};

} // namespace engine
