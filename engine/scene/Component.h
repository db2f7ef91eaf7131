#pragma once
// The base of everything that lives on a scene object: the life-cycle hooks the frame loop calls, frame tasks,
// and the scene-data fields that scene files fill in.
#include <string_view>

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

private:
    friend class SceneObject;
    friend class Frame;
    friend class TaskScheduler;

    SceneObject* m_Object = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_EnableDelivered = false; // OnEnable ran and OnDisable has not yet
    bool m_Destroyed = false;
    int m_TaskCount = 0; // running tasks owned by this component
};

} // namespace engine
