#pragma once
// Builds scene objects from data: objects with their transform, tag, layer, components and children, and
// template instances with overrides. References between objects are filled in once everything is built.
//
// An object:   { "name": "Door", "id": "door1", "active": true, "tag": "Untagged", "layer": "Interaction",
//                "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                "components": [ { "type": "BoxCollider", "enabled": true, "Size": [1, 2, 0.1] } ],
//                "children": [ ... ] }
// An instance: { "template": "templates/Guard.json", "name": "Guard 1", "id": "g1", "position": [...],
//                "overrides": { "Guard": { "Speed": 2 }, "Head/Eye:Light": { "Range": 4 } } }
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/DataReader.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class SceneBuilder {
public:
    explicit SceneBuilder(std::string source) : m_Source(std::move(source)) {}

    // Builds one object (none when the data cannot make one); `parentPath` is for messages.
    std::unique_ptr<SceneObject> Build(const DataNode& node, const std::string& parentPath);
    // Fills every collected reference; a reference to nothing is one error line and leaves the field empty.
    void ResolveReferences();
    int ErrorCount() const { return m_Errors; }

private:
    void Error(const std::string& line);
    void ReadObject(const DataNode& node, SceneObject& object, const std::string& path, bool isInstance);
    void ReadComponent(const DataNode& node, SceneObject& object, const std::string& path, size_t index);
    void ApplyOverrides(const DataNode& overrides, SceneObject& root, const std::string& path);
    SceneObject* FindTarget(const std::string& target) const;

    std::string m_Source;
    std::map<std::string, SceneObject*> m_Ids;
    std::vector<SceneObject*> m_Roots;
    std::vector<DataReader::PendingRef> m_Refs;
    int m_Errors = 0;
    int m_Depth = 0;       // of nested template instances, to stop a template that contains itself
    int m_ObjectDepth = 0; // of the object being built, counted from the file's (or outer file's) roots
};

} // namespace engine
