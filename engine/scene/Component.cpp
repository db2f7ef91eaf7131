/*
 * Ties a component to its object, the type registry, the task scheduler and the frame loop.
 * SetEnabled keeps the frame loop's lists in step with the enabled state.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TaskScheduler.h"

namespace engine {

// The start queue and hook lists must drop this component before its memory goes.
Component::~Component() {
    Frame::ForgetStart(this);
    Frame::StopListening(this);
}

Transform& Component::GetTransform() const {
    return m_Object->GetTransform();
}

std::string_view Component::TypeName() const {
    return Registry::NameOf(*this);
}

void Component::SetEnabled(bool enabled) {
    // On an inactive object only the flag changes. Otherwise m_EnableDelivered pairs the hooks,
    // and it is set before each one runs so that a nested call sees the new state.
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    if (!m_Object || !m_Object->ActiveInHierarchy()) return;
    if (enabled && !m_EnableDelivered) {
        m_EnableDelivered = true;
        Frame::Listen(this);
        OnEnable();
        Frame::QueueStart(this);
    } else if (!enabled && m_EnableDelivered) {
        m_EnableDelivered = false;
        Frame::StopListening(this);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_Object && m_Object->ActiveInHierarchy();
}

TaskHandle Component::StartTask(Task task) {
    return TaskScheduler::Start(this, std::move(task));
}

void Component::StopTask(TaskHandle& handle) {
    handle.Stop();
}

void Component::StopAllTasks() {
    if (m_TaskCount > 0) TaskScheduler::StopOwnedBy(this);
}

bool Component::InvokeMethod(std::string_view name) {
    return Registry::Invoke(*this, name);
}

void Component::Fields(FieldVisitor& /*visitor*/) {}

} // namespace engine
