#pragma once
// The per-frame passes over the live scenes: starts, updates, late updates and fixed updates, in hierarchy order.
// Objects deactivated during a pass are skipped from then on; lists are walked by index, so changes are safe.

namespace engine {

class Component;

class Frame {
public:
    static void QueueStart(Component* component);
    static void ForgetStart(Component* component);
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunFixedUpdates();
};

} // namespace engine
