#pragma once
// A loaded scene: its name and its root objects in order. Objects of a scene that is not live yet (still being
// built by a load) get no hooks until the scene goes live.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    size_t RootCount() const { return m_Roots.size(); }
    SceneObject* Root(size_t index) const { return index < m_Roots.size() ? m_Roots[index].get() : nullptr; }
    SceneObject* FindRoot(std::string_view name) const;
    // Finds an object by a path of names from a root ("scene/Director").
    SceneObject* FindPath(std::string_view path) const;

    // A new active object at the root, or under a parent of this scene.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* AddRoot(std::unique_ptr<SceneObject> object);

    bool IsLive() const { return m_Live; }
    // Brings a freshly built scene to life: awake and enable hooks for every active object, in hierarchy order.
    void GoLive();
    // Destroy hooks for every object, then frees them all.
    void Unload();

    template <class T> void FindComponents(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& root : m_Roots)
            root->GetComponentsInChildren(out, includeInactive);
    }

private:
    friend class SceneObject;
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* object);
    void InsertRoot(std::unique_ptr<SceneObject> object, size_t index);
    int RootIndex(const SceneObject* object) const;

    std::string m_Name;
    bool m_Live = false;
    std::vector<std::unique_ptr<SceneObject>> m_Roots;
};

} // namespace engine
