#pragma once
// The per-frame passes over the live scenes: starts, updates, late updates and fixed updates, in hierarchy order.
// Each pass calls only the components that listen to its hook: those active and enabled whose type declares it.
// A pass runs in the hierarchy order of its start (an object moved meanwhile takes its new place from the next
// pass); a component that stops listening during a pass is skipped from then on, and one that listens again
// before the pass reaches its place is called there.
#include <cstddef>
#include <cstdint>

namespace engine {

class Component;
class SceneObject;

class Frame {
public:
    enum class EHook : uint8_t { Update, LateUpdate, FixedUpdate };
    static constexpr int HOOK_COUNT = 3;

    static void QueueStart(Component* component);
    static void ForgetStart(Component* component);
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunFixedUpdates();

    // A component begins or stops listening to its hooks (its enable and disable hooks are delivered).
    static void Listen(Component* component);
    static void StopListening(Component* component);
    // Objects were added, moved or reordered: the next pass orders its listeners again.
    static void HierarchyReordered();

    // Listeners of a hook now (tests, measurements).
    static size_t ListenerCount(EHook hook);

private:
    struct HookList;
    static uint64_t OrderKey(const Component* component);
    static void Number(SceneObject* object, uint32_t& next);
    static void Renumber();
    static void Join(HookList& list, Component* component, int hook);
    static void Leave(HookList& list, Component* component, int hook);
    static void BeginPass(HookList& list, int hook);
    static void RunPass(EHook hook);
    static HookList s_Lists[HOOK_COUNT];
};

} // namespace engine
