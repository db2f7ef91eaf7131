/*
 * Keeps a tree of owned objects, with a cached active flag on each, consistent while objects are
 * switched, moved, given components and destroyed. SetParent and AddChild move ownership first,
 * then push the scene pointer down the subtree, invalidate the transform and refresh the active
 * flag last. That refresh delivers the awake, enable and disable hooks, so hooks run when the
 * object is already in its final place. Hooks may call back into the same object, which is why
 * flags are set before a hook runs and checked again after it.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a listener can register during static
// initialization of another unit.
std::vector<SceneObject::DestroyListener>& DestroyListeners() {
    static std::vector<SceneObject::DestroyListener> listeners;
    return listeners;
}
} // namespace

void SceneObject::AddDestroyListener(DestroyListener listener) {
    auto& listeners = DestroyListeners();
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

SceneObject::SceneObject(std::string name) : m_Name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Counted here too, so holders of pointers found by path look them up again after an object is
    // freed.
    ++s_HierarchyVersion;
}

void SceneObject::SetLayer(int layer) {
    if (layer >= 0 && layer < 32) m_Layer = layer;
}

std::string SceneObject::Path() const {
    return m_Parent ? m_Parent->Path() + "/" + m_Name : m_Name;
}

// Reads the parent's cached flag instead of walking up, so a parent must be refreshed before its
// children. An object that is itself active under an inactive parent yields false; a root depends
// on its scene being live.
bool SceneObject::ComputeActiveInHierarchy() const {
    if (!m_ActiveSelf || m_Destroyed) return false;
    if (m_Parent) return m_Parent->m_ActiveInHierarchy;
    return m_Scene && m_Scene->IsLive();
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    RefreshActiveInHierarchy();
}

// Stops where the cached value does not change: children depend on this object only through that
// value, so their own flags still hold.
void SceneObject::RefreshActiveInHierarchy() {
    bool now = ComputeActiveInHierarchy();
    if (now != m_ActiveInHierarchy) OnHierarchyActiveChanged(now);
}

// The flag is stored before any hook runs, so a hook that reads it or calls SetActive works from
// the new state. Components are handled before children, and both lists are walked by index
// because a hook may append to them and reallocate the vector.
void SceneObject::OnHierarchyActiveChanged(bool active) {
    m_ActiveInHierarchy = active;
    if (active) {
        for (size_t i = 0; i < m_Components.size(); ++i) {
            Component* c = m_Components[i].get();
            if (!c->m_Awoken) {
                // Set before the hook, so switching the object off and on inside OnAwake cannot
                // awaken the component twice.
                c->m_Awoken = true;
                c->OnAwake();
                if (!m_ActiveInHierarchy) return; // the hook deactivated us
            }
            // m_EnableDelivered pairs the hooks: OnDisable follows only a delivered OnEnable, and
            // a nested activation that already enabled this component is not repeated.
            if (c->m_Enabled && !c->m_EnableDelivered) {
                c->m_EnableDelivered = true;
                Frame::Listen(c);
                c->OnEnable();
                Frame::QueueStart(c);
                if (!m_ActiveInHierarchy) return;
            }
        }
    } else {
        for (size_t i = 0; i < m_Components.size(); ++i) {
            Component* c = m_Components[i].get();
            if (c->m_EnableDelivered) {
                c->m_EnableDelivered = false;
                Frame::StopListening(c);
                c->OnDisable();
            }
            // Outside the check above, so a component that was not enabled loses its tasks too.
            // The count spares a scan of the scheduler's list for components without tasks.
            if (c->m_TaskCount > 0) TaskScheduler::StopOwnedBy(c);
        }
    }
    for (size_t i = 0; i < m_Children.size(); ++i) {
        m_Children[i]->RefreshActiveInHierarchy();
        // A child's hook switched this object back; the nested call has already visited the
        // children with the newer state, so going on would be stale work.
        if (m_ActiveInHierarchy != active) return;
    }
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    m_Scene = scene;
    for (auto& child : m_Children)
        child->SetSceneRecursive(scene);
}

// Hands ownership to the caller, who must store the result or the object is freed. Returns null
// when neither a parent nor a scene holds the object. A detached child keeps its old m_Scene until
// SetSceneRecursive runs.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    ++s_HierarchyVersion;
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
        // Moved out before the erase; erasing a slot that still owned the object would destroy it
        // in the middle of this call.
        std::unique_ptr<SceneObject> self = std::move(*it);
        siblings.erase(it);
        m_Parent = nullptr;
        return self;
    }
    return m_Scene ? m_Scene->DetachRoot(this) : nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->m_Parent) {
        if (o == ancestor) return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == m_Parent && (parent || m_Scene)) return;
    // IsDescendantOf is true for the object itself, so this also rejects making an object its own
    // parent. Either case would form an ownership cycle.
    if (parent && parent->IsDescendantOf(this)) {
        Log::Error("Cannot move \"" + Path() + "\" under its own descendant \"" + parent->Path() + "\"");
        return;
    }
    // World values and the target scene are read before Detach, which clears m_Parent and with it
    // the chain they are computed from.
    Vector3 worldPosition = m_Transform.Position();
    Quaternion worldRotation = m_Transform.Rotation();
    Vector3 worldScale = m_Transform.LossyScale();
    Scene* targetScene = parent ? parent->m_Scene : m_Scene;
    std::unique_ptr<SceneObject> self = Detach();
    if (!self) return; // an object that nobody owns yet must be added with AddChild or AddRoot
    if (parent) {
        m_Parent = parent;
        parent->m_Children.push_back(std::move(self));
        Frame::HierarchyReordered();
    } else if (targetScene) {
        targetScene->InsertRoot(std::move(self), targetScene->RootCount());
    }
    SetSceneRecursive(targetScene);
    if (keepWorld) {
        if (parent) {
            const Transform& pt = parent->GetTransform();
            m_Transform.m_LocalPosition = pt.InverseTransformPoint(worldPosition);
            // Solves parent * local = world for the local rotation; normalizing keeps rounding
            // errors from building up over repeated moves.
            m_Transform.m_LocalRotation = glm::normalize(glm::inverse(pt.Rotation()) * worldRotation);
            Vector3 ps = pt.LossyScale();
            // Divides per axis: a world scale of 6 under a parent scale of 2 becomes a local 3. An
            // axis where the parent's scale is 0 gets 0 instead of a division by zero.
            m_Transform.m_LocalScale =
                Vector3(ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                        ps.z != 0 ? worldScale.z / ps.z : 0.0f);
        } else {
            m_Transform.m_LocalPosition = worldPosition;
            m_Transform.m_LocalRotation = worldRotation;
            m_Transform.m_LocalScale = worldScale;
        }
    }
    m_Transform.m_WorldDirty = false; // force the walk below to reach every descendant
    m_Transform.Invalidate();
    RefreshActiveInHierarchy();
}

// The child must not be null. Its local transform is kept as it is, so its world placement becomes
// relative to this object, unlike SetParent with keepWorld.
SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    ++s_HierarchyVersion;
    raw->m_Parent = this;
    m_Children.push_back(std::move(child));
    Frame::HierarchyReordered();
    raw->SetSceneRecursive(m_Scene);
    raw->m_Transform.m_WorldDirty = false;
    raw->m_Transform.Invalidate();
    raw->RefreshActiveInHierarchy();
    return raw;
}

// Gives -1 for an object that has neither a parent nor a scene, which SetSiblingIndex takes as
// nothing to do.
int SceneObject::SiblingIndex() const {
    if (m_Parent) {
        for (size_t i = 0; i < m_Parent->m_Children.size(); ++i) {
            if (m_Parent->m_Children[i].get() == this) return int(i);
        }
        return -1;
    }
    return m_Scene ? m_Scene->RootIndex(this) : -1;
}

void SceneObject::SetSiblingIndex(int index) {
    int current = SiblingIndex();
    if (current < 0) return;
    if (m_Parent) {
        auto& list = m_Parent->m_Children;
        std::unique_ptr<SceneObject> self = std::move(list[size_t(current)]);
        list.erase(list.begin() + current);
        // The index counts positions after removal: moving A to 2 in A, B, C, D leaves B, C, D and
        // gives B, C, A, D. Negative values go to the front, too large ones to the end.
        size_t at = std::min(size_t(std::max(index, 0)), list.size());
        list.insert(list.begin() + long(at), std::move(self));
        Frame::HierarchyReordered();
    } else if (m_Scene) {
        std::unique_ptr<SceneObject> self = m_Scene->DetachRoot(this);
        m_Scene->InsertRoot(std::move(self), size_t(std::max(index, 0)));
    }
}

// Consumes one name per pass: "Head/Eye" finds Head, then looks for Eye among its children. Only
// the first child with a matching name is followed, without trying a later namesake. An empty path
// gives null.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : at->m_Children) {
            if (child->m_Name == name) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindDescendant(std::string_view name, bool includeInactive) const {
    for (const auto& child : m_Children) {
        if (!includeInactive && !child->m_ActiveInHierarchy) continue;
        if (child->m_Name == name) return child.get();
        if (SceneObject* found = child->FindDescendant(name, includeInactive)) return found;
    }
    return nullptr;
}

// On an inactive object the component is only stored; its hooks wait until
// OnHierarchyActiveChanged activates the object.
Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    ++s_HierarchyVersion;
    raw->m_Object = this;
    raw->m_Index = uint32_t(m_Components.size());
    m_Components.push_back(std::move(component));
    if (m_ActiveInHierarchy) {
        raw->m_Awoken = true;
        raw->OnAwake();
        // Checked again because OnAwake may have deactivated the object, or toggled it so that the
        // nested pass already delivered the enable.
        if (m_ActiveInHierarchy && raw->m_Enabled && !raw->m_EnableDelivered) {
            raw->m_EnableDelivered = true;
            Frame::Listen(raw);
            raw->OnEnable();
            Frame::QueueStart(raw);
        }
    }
    return raw;
}

void SceneObject::DontDestroyOnLoad() {
    MoveToScene(&World::Instance().Persistent());
}

void SceneObject::MoveToScene(Scene* scene) {
    // Becoming a root first lets the rest handle roots only. It happens even when the target is
    // null or the current scene, so the object leaves its parent in those cases too.
    if (m_Parent) SetParent(nullptr, true);
    if (m_Scene == scene || !scene) return;
    std::unique_ptr<SceneObject> self = Detach();
    if (!self) return;
    scene->InsertRoot(std::move(self), scene->RootCount());
    SetSceneRecursive(scene);
    RefreshActiveInHierarchy();
}

void SceneObject::Destroy() {
    World::Instance().QueueDestroy(this);
}

// Runs parent before children while the whole subtree still exists. Pending starts are forgotten
// so the frame loop keeps no queued pointer to these components, and OnDestroy reaches only
// components that were awoken, once each.
void SceneObject::DestroyHooks() {
    for (auto& c : m_Components) {
        if (c->m_TaskCount > 0) TaskScheduler::StopOwnedBy(c.get());
        Frame::ForgetStart(c.get());
        if (c->m_Awoken && !c->m_Destroyed) {
            c->m_Destroyed = true;
            c->OnDestroy();
        }
    }
    for (DestroyListener listener : DestroyListeners())
        listener(*this);
    for (auto& child : m_Children)
        child->DestroyHooks();
}

} // namespace engine
