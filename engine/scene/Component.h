#pragma once
// The base of everything that lives on a scene object: the life-cycle hooks the frame loop calls, frame tasks,
// and the scene-data fields that scene files fill in.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/scene/Frame.h"
#include "engine/scene/Task.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class FieldVisitor;
struct ControllerHit;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject* GetObject() const { return m_Object; }
    Transform& GetTransform() const;
    // The registered type name ("" for a type that never registered).
    std::string_view TypeName() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_Started; }

    // Frame tasks owned by this component: they stop when its object is deactivated or destroyed.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle& handle);
    void StopAllTasks();

    // Calls a method registered under this name for the component's type (animation events); false when none.
    bool InvokeMethod(std::string_view name);

    // Scene-data fields, read from scene files and templates.
    virtual void Fields(FieldVisitor& visitor);
    // It only shows its object (a mesh, a picture): where the object stands changes nothing but the drawing.
    virtual bool OnlyDraws() const { return false; }

    // Life-cycle hooks (see the frame loop for their timing).
    virtual void OnAwake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnControllerColliderHit(const ControllerHit& /*hit*/) {}

    // The per-frame hooks a type declares (a bit per Frame::EHook). The frame loop lists only components whose
    // type has the hook; a component made without its type at hand (not by AddComponent or the registry)
    // counts as having them all.
    template <class T> static constexpr uint8_t FrameHooksOf();

private:
    friend class SceneObject;
    friend class Frame;
    friend class Registry;
    friend class TaskScheduler;

    SceneObject* m_Object = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_EnableDelivered = false; // OnEnable ran and OnDisable has not yet
    bool m_Destroyed = false;
    int m_TaskCount = 0; // running tasks owned by this component
    uint8_t m_FrameHooks = (1u << Frame::HOOK_COUNT) - 1;
    uint8_t m_Listed[Frame::HOOK_COUNT] = {};    // per hook: not listed, joining or a member of its list
    uint32_t m_ListSlot[Frame::HOOK_COUNT] = {}; // per hook: index in that list while listed
    uint32_t m_StartSlot = 0;                    // index in the start queue while queued
    uint32_t m_Index = 0;                        // place among its object's components
};

template <class T> constexpr uint8_t Component::FrameHooksOf() {
    // A type that declares no such hook names the base's own, so its member pointer is Component's. One that
    // declares it out of reach (private) cannot be named here and counts as declaring it.
    using BaseHook = void (Component::*)();
    using EHook = Frame::EHook;
    uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnUpdate), BaseHook>; })
        hooks |= 1u << int(EHook::Update);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLateUpdate), BaseHook>; })
        hooks |= 1u << int(EHook::LateUpdate);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedUpdate), BaseHook>; })
        hooks |= 1u << int(EHook::FixedUpdate);
    return hooks;
}

} // namespace engine
