#include "engine/scene/Frame.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

namespace {
// Components whose start is due, in the order they were enabled; a forgotten one leaves a gap.
std::vector<Component*> s_PendingStart;
size_t s_PendingCount = 0; // queued and not forgotten
bool s_Starting = false;

enum EListed : uint8_t { NOT_LISTED, JOINING, MEMBER };

bool s_OrderStale = false; // objects were added or moved since they were last numbered
} // namespace

// The listeners of one hook. Members are in hierarchy order. A component that begins to listen waits among the
// joining until the next pass begins, unless a running pass has yet to reach its place: then it goes there at
// once. One that stops listening leaves a gap, closed when the next pass begins.
struct Frame::HookList {
    std::vector<Component*> Members;
    std::vector<Component*> Joining;
    std::vector<Component*> Merged; // scratch of the merge, kept for its capacity
    size_t Listening = 0;           // members and joining, gaps not counted
    bool Changed = false;           // gaps or joiners wait
    bool Unsorted = false;          // objects moved: the members' order is stale
    bool Running = false;
    size_t Cursor = 0;      // the member being called while running
    uint64_t CursorKey = 0; // and its place in the order
};

Frame::HookList Frame::s_Lists[Frame::HOOK_COUNT];

uint64_t Frame::OrderKey(const Component* component) {
    return uint64_t(component->m_Object->m_Order) << 32 | component->m_Index;
}

void Frame::Number(SceneObject* object, uint32_t& next) {
    object->m_Order = next++;
    for (auto& child : object->m_Children)
        Number(child.get(), next);
}

// Numbers every object, active or not, in the order the passes run: the persistent scene, then the loaded scenes,
// each depth-first. A walk over plain fields, and only after objects were added or moved.
void Frame::Renumber() {
    World& world = World::Instance();
    uint32_t next = 0;
    Scene& persistent = world.Persistent();
    for (size_t i = 0; i < persistent.RootCount(); ++i)
        Number(persistent.Root(i), next);
    for (size_t s = 0; s < world.SceneCount(); ++s) {
        Scene& scene = *world.GetScene(s);
        for (size_t i = 0; i < scene.RootCount(); ++i)
            Number(scene.Root(i), next);
    }
}

void Frame::HierarchyReordered() {
    s_OrderStale = true;
}

void Frame::Join(HookList& list, Component* component, int hook) {
    ++list.Listening;
    // Only a started component can be due in this pass, and its object was numbered when the pass began.
    if (list.Running && component->m_Started && OrderKey(component) > list.CursorKey) {
        uint64_t key = OrderKey(component);
        size_t at = list.Cursor + 1;
        while (at < list.Members.size() && (!list.Members[at] || OrderKey(list.Members[at]) < key))
            ++at;
        list.Members.insert(list.Members.begin() + long(at), component);
        for (size_t i = at; i < list.Members.size(); ++i) {
            if (list.Members[i]) list.Members[i]->m_ListSlot[hook] = uint32_t(i);
        }
        component->m_Listed[hook] = MEMBER;
        return;
    }
    component->m_Listed[hook] = JOINING;
    component->m_ListSlot[hook] = uint32_t(list.Joining.size());
    list.Joining.push_back(component);
    list.Changed = true;
}

void Frame::Leave(HookList& list, Component* component, int hook) {
    if (component->m_Listed[hook] == NOT_LISTED) return;
    std::vector<Component*>& from = component->m_Listed[hook] == JOINING ? list.Joining : list.Members;
    from[component->m_ListSlot[hook]] = nullptr;
    component->m_Listed[hook] = NOT_LISTED;
    list.Changed = true;
    // An unloaded level leaves nothing behind, frames or not.
    if (--list.Listening == 0 && !list.Running) {
        list.Members.clear();
        list.Joining.clear();
    }
}

void Frame::BeginPass(HookList& list, int hook) {
    if (s_OrderStale) {
        s_OrderStale = false;
        Renumber();
        for (HookList& each : s_Lists)
            each.Unsorted = true;
    }
    if (!list.Changed && !list.Unsorted) return;
    auto byOrder = [](const Component* a, const Component* b) { return OrderKey(a) < OrderKey(b); };
    std::erase(list.Members, nullptr);
    std::erase(list.Joining, nullptr);
    if (list.Unsorted) std::sort(list.Members.begin(), list.Members.end(), byOrder);
    std::sort(list.Joining.begin(), list.Joining.end(), byOrder);
    list.Merged.clear();
    std::merge(list.Members.begin(), list.Members.end(), list.Joining.begin(), list.Joining.end(),
               std::back_inserter(list.Merged), byOrder);
    list.Members.swap(list.Merged);
    list.Joining.clear();
    for (size_t i = 0; i < list.Members.size(); ++i) {
        list.Members[i]->m_Listed[hook] = MEMBER;
        list.Members[i]->m_ListSlot[hook] = uint32_t(i);
    }
    list.Changed = false;
    list.Unsorted = false;
}

void Frame::RunPass(EHook hook) {
    HookList& list = s_Lists[int(hook)];
    BeginPass(list, int(hook));
    list.Running = true;
    for (list.Cursor = 0; list.Cursor < list.Members.size(); ++list.Cursor) {
        Component* c = list.Members[list.Cursor];
        // A component never updates before it started.
        if (!c || !c->m_Started || !c->IsActiveAndEnabled()) continue;
        list.CursorKey = OrderKey(c);
        switch (hook) {
        case EHook::Update:
            c->OnUpdate();
            break;
        case EHook::LateUpdate:
            c->OnLateUpdate();
            break;
        case EHook::FixedUpdate:
            c->OnFixedUpdate();
            break;
        }
    }
    list.Running = false;
    if (list.Listening == 0) {
        list.Members.clear();
        list.Joining.clear();
    }
}

void Frame::Listen(Component* component) {
    for (int hook = 0; hook < HOOK_COUNT; ++hook) {
        if (component->m_FrameHooks & (1u << hook) && component->m_Listed[hook] == NOT_LISTED)
            Join(s_Lists[hook], component, hook);
    }
}

void Frame::StopListening(Component* component) {
    for (int hook = 0; hook < HOOK_COUNT; ++hook)
        Leave(s_Lists[hook], component, hook);
}

size_t Frame::ListenerCount(EHook hook) {
    return s_Lists[int(hook)].Listening;
}

void Frame::QueueStart(Component* component) {
    if (component->m_Started || component->m_StartQueued) return;
    component->m_StartQueued = true;
    component->m_StartSlot = uint32_t(s_PendingStart.size());
    s_PendingStart.push_back(component);
    ++s_PendingCount;
}

void Frame::ForgetStart(Component* component) {
    if (!component->m_StartQueued) return;
    component->m_StartQueued = false;
    s_PendingStart[component->m_StartSlot] = nullptr;
    if (--s_PendingCount == 0 && !s_Starting) s_PendingStart.clear();
}

void Frame::RunStarts() {
    // Components enabled by a start hook start in the same pass, after those already due.
    s_Starting = true;
    for (size_t i = 0; i < s_PendingStart.size(); ++i) {
        Component* c = s_PendingStart[i];
        if (!c) continue;
        c->m_StartQueued = false;
        --s_PendingCount;
        // One that was deactivated meanwhile starts when it is enabled again.
        if (!c->IsActiveAndEnabled()) continue;
        c->m_Started = true;
        c->OnStart();
    }
    s_PendingStart.clear();
    s_Starting = false;
}

void Frame::RunUpdates() {
    RunPass(EHook::Update);
}
void Frame::RunLateUpdates() {
    RunPass(EHook::LateUpdate);
}
void Frame::RunFixedUpdates() {
    RunPass(EHook::FixedUpdate);
}

} // namespace engine
