/*
 * Owns the root objects of one scene and decides when their hooks may run. Roots enter through
 * InsertRoot, which also marks the frame order stale. GoLive and Unload flip the live flag and
 * then refresh every root, so the objects follow the state of their scene.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Frame.h"

namespace engine {

Scene::Scene(std::string name) : m_Name(std::move(name)) {}

Scene::~Scene() {
    Unload();
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : m_Roots) {
        if (root->Name() == name) return root.get();
    }
    return nullptr;
}

SceneObject* Scene::FindPath(std::string_view path) const {
    size_t slash = path.find('/');
    // "scene/Director" splits into root "scene" and rest "Director"; without a slash the whole
    // path is the root's name.
    SceneObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->FindChild(path.substr(slash + 1));
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    // A parent from another scene is ignored and the object becomes a root here.
    if (parent && parent->GetScene() == this) return parent->AddChild(std::move(object));
    return AddRoot(std::move(object));
}

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    InsertRoot(std::move(object), m_Roots.size());
    // The scene is set before the refresh, because hooks depend on whether that scene is live.
    raw->SetSceneRecursive(this);
    raw->RefreshActiveInHierarchy();
    return raw;
}

void Scene::GoLive() {
    if (m_Live) return;
    m_Live = true;
    // The size is read again on each turn, so roots added by a hook are reached too.
    for (size_t i = 0; i < m_Roots.size(); ++i)
        m_Roots[i]->RefreshActiveInHierarchy();
}

// Safe to repeat: the destructor's call after an explicit unload finds no roots left.
void Scene::Unload() {
    // Disable hooks first (as when objects are deactivated), then destroy hooks, then free.
    m_Live = false;
    for (size_t i = 0; i < m_Roots.size(); ++i)
        m_Roots[i]->RefreshActiveInHierarchy();
    for (size_t i = 0; i < m_Roots.size(); ++i)
        m_Roots[i]->DestroyHooks();
    m_Roots.clear();
}

// Ownership passes to the caller, or null when the object is no root here. The other roots keep
// their relative order, so no renumbering is asked for.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* object) {
    auto it = std::find_if(m_Roots.begin(), m_Roots.end(), [object](const auto& p) { return p.get() == object; });
    if (it == m_Roots.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    m_Roots.erase(it);
    return owned;
}

void Scene::InsertRoot(std::unique_ptr<SceneObject> object, size_t index) {
    index = std::min(index, m_Roots.size());
    m_Roots.insert(m_Roots.begin() + long(index), std::move(object));
    Frame::HierarchyReordered();
}

int Scene::RootIndex(const SceneObject* object) const {
    for (size_t i = 0; i < m_Roots.size(); ++i) {
        if (m_Roots[i].get() == object) return int(i);
    }
    return -1;
}

} // namespace engine
