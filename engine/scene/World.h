#pragma once
// Every loaded scene, the persistent scene of objects that survive scene changes, and the active scene.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class World {
public:
    static World& Instance();

    // A new, not yet live scene (the loader fills it, then makes it live and adds it).
    std::unique_ptr<Scene> NewScene(std::string name);
    Scene* AddScene(std::unique_ptr<Scene> scene);
    // Unloads one scene (destroy hooks run); the persistent scene is never unloaded.
    void UnloadScene(Scene* scene);
    // Unloads every scene but the persistent one.
    void UnloadAll();
    // Unloads everything, the persistent scene included (tests, shutdown).
    void Reset();

    size_t SceneCount() const { return m_Scenes.size(); }
    Scene* GetScene(size_t index) const { return m_Scenes[index].get(); }
    Scene* FindScene(std::string_view name) const;
    Scene* ActiveScene() const { return m_Active; }
    void SetActiveScene(Scene* scene) { m_Active = scene; }
    Scene& Persistent() { return *m_Persistent; }

    // Any component of T in all loaded scenes, persistent objects included.
    template <class T> T* FindComponent(bool includeInactive = false) const {
        std::vector<T*> found;
        FindComponents(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    template <class T> void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& scene : m_Scenes)
            scene->FindComponents(out, includeInactive);
        m_Persistent->FindComponents(out, includeInactive);
    }
    // The first active object with this exact name, in all loaded scenes.
    SceneObject* FindObject(std::string_view name) const;

    // Objects whose destruction was asked for during the frame are destroyed here, at its end.
    void QueueDestroy(SceneObject* object);
    void FlushDestroyed();

private:
    World();
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::unique_ptr<Scene> m_Persistent;
    Scene* m_Active = nullptr;
    std::vector<SceneObject*> m_Doomed;
};

} // namespace engine
