/*
 * Owns the loaded scenes and the persistent one, and carries out destruction in two steps.
 * QueueDestroy only records an object; FlushDestroyed later switches it off, runs its hooks and
 * frees it. The queue holds raw pointers, so UnloadScene flushes it while the scene's objects
 * still exist.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/scene/Frame.h"

namespace engine {

World& World::Instance() {
    static World world;
    return world;
}

World::World() : m_Persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    m_Persistent->GoLive();
}

std::unique_ptr<Scene> World::NewScene(std::string name) {
    return std::make_unique<Scene>(std::move(name));
}

Scene* World::AddScene(std::unique_ptr<Scene> scene) {
    Scene* raw = scene.get();
    m_Scenes.push_back(std::move(scene));
    Frame::HierarchyReordered();
    // The first scene added becomes the active one; later scenes do not displace it.
    if (!m_Active) m_Active = raw;
    return raw;
}

void World::UnloadScene(Scene* scene) {
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [scene](const auto& p) { return p.get() == scene; });
    if (it == m_Scenes.end()) return;
    FlushDestroyed();
    // Forget doomed objects of this scene: they go with it.
    std::unique_ptr<Scene> owned = std::move(*it);
    m_Scenes.erase(it);
    // The active scene is replaced before Unload runs, so code called from there no longer gets
    // the leaving scene from ActiveScene or FindScene.
    if (m_Active == scene) m_Active = m_Scenes.empty() ? nullptr : m_Scenes.front().get();
    owned->Unload();
}

void World::UnloadAll() {
    while (!m_Scenes.empty())
        UnloadScene(m_Scenes.back().get());
}

void World::Reset() {
    UnloadAll();
    m_Persistent->Unload();
    m_Persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    m_Persistent->GoLive();
    // Entries still queued are dropped, not flushed, because the scenes that held their objects
    // are gone by now.
    m_Doomed.clear();
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : m_Scenes) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

// Searches depth first, a parent before its children, with the persistent scene last. An inactive
// object hides its whole subtree from the search.
SceneObject* World::FindObject(std::string_view name) const {
    struct Finder {
        static SceneObject* In(SceneObject* o, std::string_view name) {
            if (!o->ActiveInHierarchy()) return nullptr;
            if (o->Name() == name) return o;
            for (size_t i = 0; i < o->ChildCount(); ++i) {
                if (SceneObject* f = In(o->Child(i), name)) return f;
            }
            return nullptr;
        }
    };
    for (const auto& scene : m_Scenes) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            if (SceneObject* f = Finder::In(scene->Root(i), name)) return f;
        }
    }
    for (size_t i = 0; i < m_Persistent->RootCount(); ++i) {
        if (SceneObject* f = Finder::In(m_Persistent->Root(i), name)) return f;
    }
    return nullptr;
}

void World::QueueDestroy(SceneObject* object) {
    // An object whose ancestor is going already (its teardown hooks tidying up) goes with that ancestor.
    for (const SceneObject* o = object; o; o = o->Parent()) {
        if (o->m_Destroyed) return;
    }
    // An object is queued once however often its destruction is asked for; a second entry could
    // outlive it.
    if (std::find(m_Doomed.begin(), m_Doomed.end(), object) == m_Doomed.end()) m_Doomed.push_back(object);
}

void World::FlushDestroyed() {
    // The condition is tested again after each object, so whatever the hooks queue is destroyed in
    // the same call. With a child queued before its parent, the parent is popped first and the
    // child's entry is removed.
    while (!m_Doomed.empty()) {
        SceneObject* object = m_Doomed.back();
        m_Doomed.pop_back();
        // A doomed descendant of another doomed object goes with its ancestor.
        m_Doomed.erase(std::remove_if(m_Doomed.begin(), m_Doomed.end(),
                                      [object](SceneObject* o) { return o->IsDescendantOf(object); }),
                       m_Doomed.end());
        // Set before the refresh and the hooks, because QueueDestroy reads this flag to ignore
        // requests for the object or anything below it.
        object->m_Destroyed = true;
        object->RefreshActiveInHierarchy();
        object->DestroyHooks();
        // Detaching hands over ownership, so the object is freed at the end of this pass.
        std::unique_ptr<SceneObject> owned = object->Detach();
    }
}

} // namespace engine
