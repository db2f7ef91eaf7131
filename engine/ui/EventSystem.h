#pragma once
// Turns the fingers and the mouse into pointer events for the widgets (enter, exit, down, up, click, drag, drop),
// keeps the selected (focused) widget, and lets the keyboard and a gamepad move the selection and press it.
// A pointer goes to the topmost widget under it that blocks raycasts: canvases by sort order, then widgets in
// reverse drawing order.
#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class EventSystem {
public:
    static constexpr int MAX_POINTERS = 16; // one per finger id

    static EventSystem& Current();

    SceneObject* SelectedObject() const { return m_Selected; }
    // Deselects the old object and selects the new one (their handlers are told).
    void SetSelectedObject(SceneObject* object);

    // Whether the finger (or -1: the mouse) is over a widget that blocks raycasts.
    bool IsPointerOverWidget(int pointerId) const;
    // The press of a finger as the widgets see it; none for an unknown finger.
    const PointerEventData* Pointer(int pointerId) const;

    // px a finger must move before a press becomes a drag.
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float px) { m_DragThreshold = px; }
    // Keyboard and gamepad navigation ("Horizontal", "Vertical", "Submit", "Cancel").
    bool NavigationEnabled() const { return m_Navigation; }
    void SetNavigationEnabled(bool on) { m_Navigation = on; }

    // The frame's pointer and navigation events (the GUI service calls it after the input of the frame).
    void Process();
    // Forgets every press and the selection without telling anyone (tests).
    void Reset();
    void ForgetObject(SceneObject& object);

    // The first object from `start` up its ancestors with an active handler of kind H; none when there is none.
    template <class H> static SceneObject* GetEventHandler(SceneObject* start) {
        for (SceneObject* o = start; o; o = o->Parent()) {
            if (HasHandler<H>(*o)) return o;
        }
        return nullptr;
    }
    // Calls every active handler of kind H on the object, in component order; whether there was one.
    template <class H, class D> static bool Execute(SceneObject* target, D& data, void (H::*method)(D&)) {
        if (!target || !target->ActiveInHierarchy()) return false;
        bool any = false;
        for (size_t i = 0; i < target->ComponentCount(); ++i) {
            Component* c = target->GetComponentAt(i);
            H* h = dynamic_cast<H*>(c);
            if (!h || !c->IsActiveAndEnabled()) continue;
            any = true;
            (h->*method)(data);
            if (!target->ActiveInHierarchy()) break; // the handler hid it
        }
        return any;
    }
    // Executes on the first handler found from `start` up; returns that object.
    template <class H, class D>
    static SceneObject* ExecuteHierarchy(SceneObject* start, D& data, void (H::*method)(D&)) {
        SceneObject* target = GetEventHandler<H>(start);
        if (target) Execute(target, data, method);
        return target;
    }

private:
    struct PointerSlot {
        bool Active = false;
        bool Seen = false;
        PointerEventData Data;
    };
    EventSystem() = default;
    friend class UISystem;
    template <class H> static bool HasHandler(const SceneObject& o) {
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.GetComponentAt(i);
            if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) return true;
        }
        return false;
    }
    void Press(PointerEventData& data, Vector2 position);
    void Release(PointerEventData& data, bool canceled);
    void MoveAndDrag(PointerEventData& data, Vector2 position, Vector2 delta);
    void EnterExit(PointerEventData& data, SceneObject* newEnter);
    void Hover();
    void Navigate();
    SceneObject* Raycast(Vector2 position);

    std::array<PointerSlot, MAX_POINTERS> m_Pointers{};
    PointerSlot m_Mouse;
    SceneObject* m_Selected = nullptr;
    bool m_Selecting = false;
    float m_DragThreshold = 10.0f; // px
    bool m_Navigation = true;
    EMoveDirection m_LastMove = EMoveDirection::None;
    float m_NextMoveTime = 0.0f; // s of real time
};

} // namespace engine
