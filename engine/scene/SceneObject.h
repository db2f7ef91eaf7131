#pragma once
// An object of a scene: a name, a tag, a layer, an active flag, a transform, ordered children and ordered
// components. Parents own their children; scenes own the roots.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) {
        m_Name = std::move(name);
        ++s_HierarchyVersion;
    }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer); // 0..31; others are ignored
    // Full path of names from the root ("scene/Director/SpawnPoints").
    std::string Path() const;

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    Scene* GetScene() const { return m_Scene; }

    SceneObject* Parent() const { return m_Parent; }
    size_t ChildCount() const { return m_Children.size(); }
    SceneObject* Child(size_t index) const { return index < m_Children.size() ? m_Children[index].get() : nullptr; }
    // Moves this object under a new parent (none: to the root of the parent's scene, or of its own). Keeps the
    // world placement when asked. Moving under an object of another scene moves it into that scene.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    // Takes a new object as the last child; returns it.
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsDescendantOf(const SceneObject* ancestor) const; // true for the object itself
    // A direct child by exact name, or a path of names ("Head/Eye").
    SceneObject* FindChild(std::string_view path) const;
    // The first descendant (pre-order, self excluded) with this exact name.
    SceneObject* FindDescendant(std::string_view name, bool includeInactive = true) const;

    // Components. Adding to an active object awakens and enables the new component at once.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->m_FrameHooks = Component::FrameHooksOf<T>();
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    size_t ComponentCount() const { return m_Components.size(); }
    Component* GetComponentAt(size_t index) const { return m_Components[index].get(); }

    template <class T> T* GetComponent() const {
        for (const auto& c : m_Components) {
            // Nothing derives from a final kind: its exact type tells it, more cheaply than a cast searching bases.
            if constexpr (std::is_final_v<T>) {
                if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
            } else if (T* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_Components) {
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // On self and descendants, depth-first pre-order, components in order. Inactive objects are skipped
    // (with their subtrees) unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_Children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        GetComponents(out);
        for (const auto& child : m_Children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    // The first component of T on self or a descendant whose object has exactly this name.
    template <class T> T* GetComponentInChildren(std::string_view name, bool includeInactive) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (m_Name == name) {
            if (T* t = GetComponent<T>()) return t;
        }
        for (const auto& child : m_Children) {
            if (T* t = child->GetComponentInChildren<T>(name, includeInactive)) return t;
        }
        return nullptr;
    }
    // On self and ancestors, nearest first.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->m_Parent) {
            if (!includeInactive && !o->m_ActiveInHierarchy) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T> void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->m_Parent) {
            if (includeInactive || o->m_ActiveInHierarchy) o->GetComponents(out);
        }
    }

    // Keeps the object alive across scene changes (it becomes a root of the persistent scene).
    void DontDestroyOnLoad();
    // Moves the object, as a root, into another scene.
    void MoveToScene(Scene* scene);
    // Destroys the object at the end of the frame (disable and destroy hooks run, tasks stop).
    void Destroy();
    bool IsDestroyed() const { return m_Destroyed; }

    // Grows whenever an object anywhere is renamed, moved to another parent, added, freed or given a component.
    // Systems that keep pointers to objects found by path (animators) find them again when it has changed.
    static uint32_t HierarchyVersion() { return s_HierarchyVersion; }
    // Services that keep plain pointers to objects they do not own (the GUI's pressed and selected objects) are
    // told when an object is about to be freed, descendants included.
    using DestroyListener = void (*)(SceneObject& object);
    static void AddDestroyListener(DestroyListener listener);

private:
    friend class Scene;
    friend class Frame;
    friend class Transform;
    friend class World;

    void OnHierarchyActiveChanged(bool active);
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(Scene* scene);
    void DestroyHooks();
    std::unique_ptr<SceneObject> Detach();
    bool ComputeActiveInHierarchy() const;

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false; // cached: self, every ancestor and the scene are live and active
    bool m_Destroyed = false;
    Scene* m_Scene = nullptr;
    SceneObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    Transform m_Transform{*this};
    uint32_t m_Order = 0; // place in the frame loop's hierarchy order, numbered again when objects move
    static inline uint32_t s_HierarchyVersion = 0;
};

} // namespace engine
