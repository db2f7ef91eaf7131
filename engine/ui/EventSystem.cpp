/*
 * Turns the frame's mouse, touches and navigation keys into calls on widget handlers. Process runs
 * the mouse first, then the fingers, then lets go of fingers that are no longer reported, and
 * handles the keys last. Each pointer has a slot whose event data carries a press from Press
 * through MoveAndDrag to Release. Handlers receive that same data object, so its used flag is
 * reset before the event goes to an object.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
constexpr float NAVIGATION_DEAD_ZONE = 0.5f; // of the axes' range
constexpr float REPEAT_DELAY = 0.5f;         // s before a held direction repeats
constexpr float REPEAT_INTERVAL = 0.1f;      // s between repeats

// Climbs from a to the first object that b descends from; null when either is null or they share
// no ancestor.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* o = a; o; o = o->Parent()) {
        if (b && b->IsDescendantOf(o)) return o;
    }
    return nullptr;
}
} // namespace

EventSystem& EventSystem::Current() {
    return UISystem::Instance().Events();
}

SceneObject* EventSystem::Raycast(Vector2 position) {
    return UISystem::Instance().Raycast(position);
}

void EventSystem::SetSelectedObject(SceneObject* object) {
    // A handler that selects something while the selection is changing is ignored, so the outer
    // change finishes with its own object.
    if (m_Selecting || object == m_Selected) return;
    m_Selecting = true;
    BaseEventData e;
    Execute(m_Selected, e, &IDeselectHandler::OnDeselect);
    // Changed between the two calls: OnDeselect still sees the old object as selected, OnSelect
    // sees the new one.
    m_Selected = object;
    e.Reset();
    Execute(m_Selected, e, &ISelectHandler::OnSelect);
    m_Selecting = false;
}

bool EventSystem::IsPointerOverWidget(int pointerId) const {
    // The mouse needs no Active test, since hovering fills PointerEnter without a press.
    if (pointerId < 0) return m_Mouse.Data.PointerEnter != nullptr;
    if (pointerId >= MAX_POINTERS) return false;
    const PointerSlot& p = m_Pointers[size_t(pointerId)];
    return p.Active && p.Data.PointerEnter != nullptr;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    if (pointerId < 0) return &m_Mouse.Data;
    if (pointerId >= MAX_POINTERS || !m_Pointers[size_t(pointerId)].Active) return nullptr;
    return &m_Pointers[size_t(pointerId)].Data;
}

// The drag threshold and the navigation switch are settings and keep their values.
void EventSystem::Reset() {
    m_Pointers.fill(PointerSlot{});
    m_Mouse = PointerSlot{};
    m_Selected = nullptr;
    m_Selecting = false;
    m_LastMove = EMoveDirection::None;
    m_NextMoveTime = 0.0f;
}

// The slots hold plain pointers, so an object has to be cleared from them before it is destroyed.
// A slot stays active: its later Release finds null targets, which Execute skips. Losing the drag
// object also ends the drag, with no OnEndDrag.
void EventSystem::ForgetObject(SceneObject& object) {
    auto forget = [&object](PointerEventData& d) {
        if (d.PointerEnter == &object) d.PointerEnter = nullptr;
        if (d.PointerPress == &object) d.PointerPress = nullptr;
        if (d.RawPointerPress == &object) d.RawPointerPress = nullptr;
        if (d.PointerDrag == &object) d.PointerDrag = nullptr, d.Dragging = false;
    };
    for (PointerSlot& p : m_Pointers)
        forget(p.Data);
    forget(m_Mouse.Data);
    if (m_Selected == &object) m_Selected = nullptr;
}

// Ancestors count as entered along with the widget. Moving between two buttons of one panel sends
// exit to the first and enter to the second, while the panel, their common ancestor, hears
// nothing. Coming from or going to empty space runs the whole chain up to the root.
void EventSystem::EnterExit(PointerEventData& data, SceneObject* newEnter) {
    if (!newEnter || !data.PointerEnter) {
        for (SceneObject* o = data.PointerEnter; o; o = o->Parent()) {
            data.Reset();
            Execute(o, data, &IPointerExitHandler::OnPointerExit);
        }
        data.PointerEnter = nullptr;
        if (!newEnter) return;
    }
    if (data.PointerEnter == newEnter) return;
    SceneObject* common = CommonRoot(data.PointerEnter, newEnter);
    for (SceneObject* o = data.PointerEnter; o && o != common; o = o->Parent()) {
        data.Reset();
        Execute(o, data, &IPointerExitHandler::OnPointerExit);
    }
    // Set after the exits and before the enters, so exit handlers still read the old widget and
    // enter handlers the new one.
    data.PointerEnter = newEnter;
    for (SceneObject* o = newEnter; o && o != common; o = o->Parent()) {
        data.Reset();
        Execute(o, data, &IPointerEnterHandler::OnPointerEnter);
    }
}

void EventSystem::Press(PointerEventData& data, Vector2 position) {
    data.Position = position;
    data.Delta = Vector2(0.0f);
    data.PressPosition = position;
    data.EligibleForClick = true;
    data.Dragging = false;
    data.UseDragThreshold = true;
    SceneObject* over = Raycast(position);
    EnterExit(data, over);
    // A press elsewhere takes the focus away from the selected widget.
    if (GetEventHandler<ISelectHandler>(over) != m_Selected) SetSelectedObject(nullptr);
    data.Reset();
    SceneObject* pressed = ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
    // A widget that handles clicks but not presses still becomes the pressed object, which Release
    // needs to find a click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    data.PointerPress = pressed;
    data.RawPointerPress = over;
    // Looked up apart from the press, so the two can differ: a finger on a button inside a
    // draggable list presses the button and may drag the list.
    data.PointerDrag = GetEventHandler<IDragHandler>(over);
    if (data.PointerDrag) {
        data.Reset();
        // Comes before any movement is measured, so a handler can clear UseDragThreshold, which is
        // set again at each press.
        Execute(data.PointerDrag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

// The order is up, then click or drop, then end of drag, then exit. The targets are cleared after
// the handlers that read them, so a drop handler can still see PointerDrag.
void EventSystem::Release(PointerEventData& data, bool canceled) {
    data.Reset();
    Execute(data.PointerPress, data, &IPointerUpHandler::OnPointerUp);
    SceneObject* over = canceled ? nullptr : Raycast(data.Position);
    // Compares handlers, not the widgets hit: pressing a button's label and releasing on its icon
    // is a click if both lead up to the same button. A canceled release looks up nothing.
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    if (!canceled && data.PointerPress && data.PointerPress == clickHandler && data.EligibleForClick) {
        data.Reset();
        Execute(data.PointerPress, data, &IPointerClickHandler::OnPointerClick);
    } else if (!canceled && data.PointerDrag && data.Dragging) {
        data.Reset();
        ExecuteHierarchy(over, data, &IDropHandler::OnDrop);
    }
    data.EligibleForClick = false;
    data.PointerPress = nullptr;
    data.RawPointerPress = nullptr;
    if (data.PointerDrag && data.Dragging) {
        data.Reset();
        Execute(data.PointerDrag, data, &IEndDragHandler::OnEndDrag);
    }
    data.Dragging = false;
    data.PointerDrag = nullptr;
    // A finger that leaves the glass leaves every widget.
    EnterExit(data, nullptr);
}

void EventSystem::MoveAndDrag(PointerEventData& data, Vector2 position, Vector2 delta) {
    data.Position = position;
    data.Delta = delta;
    EnterExit(data, Raycast(position));
    // Enter and exit are updated even for a still pointer, since widgets may move beneath it; drag
    // events need movement.
    if (!data.PointerDrag || (delta.x == 0.0f && delta.y == 0.0f)) return;
    if (!data.Dragging) {
        Vector2 moved = position - data.PressPosition;
        // Measured from where the press began, so slow movement adds up. With the default of 10
        // px, an offset of (6, 8) is exactly 10 and starts the drag.
        if (data.UseDragThreshold && std::sqrt(moved.x * moved.x + moved.y * moved.y) < m_DragThreshold) return;
        data.Reset();
        Execute(data.PointerDrag, data, &IBeginDragHandler::OnBeginDrag);
        data.Dragging = true;
    }
    if (data.PointerPress != data.PointerDrag) {
        // Dragging something else than what was pressed lets go of the press: no click follows.
        data.Reset();
        // On later frames of the drag the press is already null, and Execute does nothing with it.
        Execute(data.PointerPress, data, &IPointerUpHandler::OnPointerUp);
        data.EligibleForClick = false;
        data.PointerPress = nullptr;
        data.RawPointerPress = nullptr;
    }
    data.Reset();
    Execute(data.PointerDrag, data, &IDragHandler::OnDrag);
}

void EventSystem::Hover() {
    Input& input = Input::Instance();
    PointerEventData& data = m_Mouse.Data;
    data.PointerId = -1;
    if (input.MouseFingerId() >= 0 || !input.HasMouse() || input.IsCursorLocked()) {
        // The mouse is a finger now (or gone): the finger tells the widgets.
        if (m_Mouse.Active) Release(data, true);
        // Cleared so that the mouse cannot resume the old press when it returns; it needs a new
        // button press.
        m_Mouse.Active = false;
        EnterExit(data, nullptr);
        return;
    }
    Vector2 position = input.MousePosition();
    // When the mouse does stand in for a finger, its presses come through the touches and just the
    // hovering below is left to do here.
    if (!input.MouseAsTouch()) {
        // Without standing in for a finger, the mouse still presses widgets.
        if (!m_Mouse.Active && input.GetMouseButtonDown(EMouseButton::Left)) {
            m_Mouse.Active = true;
            Press(data, position);
            return;
        }
        if (m_Mouse.Active) {
            if (!input.GetMouseButton(EMouseButton::Left)) {
                data.Position = position;
                Release(data, false);
                // Release has emptied PointerEnter, so the widget under the mouse is entered again
                // by next frame's hover.
                m_Mouse.Active = false;
            } else {
                MoveAndDrag(data, position, input.MouseDelta());
            }
            return;
        }
    }
    data.Position = position;
    data.Delta = input.MouseDelta();
    EnterExit(data, Raycast(position));
}

void EventSystem::Navigate() {
    if (!m_Navigation) return;
    Input& input = Input::Instance();
    Vector2 raw(input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical"));
    EMoveDirection dir = EMoveDirection::None;
    if (std::fabs(raw.x) >= NAVIGATION_DEAD_ZONE || std::fabs(raw.y) >= NAVIGATION_DEAD_ZONE) {
        // The stronger axis wins and a tie goes to the vertical one: (0.7, 0.7) moves up.
        if (std::fabs(raw.x) > std::fabs(raw.y)) {
            dir = raw.x > 0.0f ? EMoveDirection::Right : EMoveDirection::Left;
        } else {
            dir = raw.y > 0.0f ? EMoveDirection::Up : EMoveDirection::Down;
        }
    }
    float now = Time::RealTime();
    bool move = false;
    // A new direction moves at once, then waits. Held from 2.0 s, it moves at 2.0, about 2.5, then
    // about every 0.1 s.
    if (dir != EMoveDirection::None && dir != m_LastMove) {
        move = true;
        m_NextMoveTime = now + REPEAT_DELAY;
    } else if (dir != EMoveDirection::None && now >= m_NextMoveTime) {
        move = true;
        m_NextMoveTime = now + REPEAT_INTERVAL;
    }
    // Stored even when None, so that letting go and pressing the same way again moves without
    // waiting for the repeat.
    m_LastMove = dir;
    bool submit = input.GetButtonDown("Submit"), cancel = input.GetButtonDown("Cancel");
    if (!move && !submit && !cancel) return;
    // A widget covered by a dialog is out of reach of the keys as it is of the mouse.
    UISystem& ui = UISystem::Instance();
    bool reachable = m_Selected && ui.IsReachable(*m_Selected);
    if (move && !reachable) {
        // The first direction pressed with nothing selected picks the first widget of the topmost canvas.
        if (Selectable* first = ui.FirstSelectable()) first->Select();
        // A submit or cancel of the same frame is dropped, so the widget just picked is not
        // pressed at once.
        return;
    }
    if (!reachable) return;
    if (move) {
        AxisEventData e;
        e.MoveDir = dir;
        e.MoveVector = raw;
        Execute(m_Selected, e, &IMoveHandler::OnMove);
    }
    if (submit) {
        BaseEventData e;
        // The selection is read again here: if OnMove changed it, the submit goes to the new
        // widget.
        Execute(m_Selected, e, &ISubmitHandler::OnSubmit);
    }
    if (m_Selected && cancel) {
        BaseEventData e;
        Execute(m_Selected, e, &ICancelHandler::OnCancel);
    }
}

void EventSystem::Process() {
    Hover();
    for (PointerSlot& p : m_Pointers)
        p.Seen = false;
    for (const Touch& t : Input::Instance().Touches()) {
        // The id is the index of the slot, so ids outside the array are skipped.
        if (t.FingerId < 0 || t.FingerId >= MAX_POINTERS) continue;
        PointerSlot& p = m_Pointers[size_t(t.FingerId)];
        p.Seen = true;
        switch (t.Phase) {
        case ETouchPhase::Began:
            // A finger that begins again without having ended first lets go of its old press, with
            // no click.
            if (p.Active) Release(p.Data, true);
            p.Active = true;
            p.Data.PointerId = t.FingerId;
            Press(p.Data, t.Position);
            break;
        case ETouchPhase::Moved:
        case ETouchPhase::Stationary:
            // Movement without a known beginning, as after Reset, is ignored until the finger goes
            // down again.
            if (p.Active) MoveAndDrag(p.Data, t.Position, t.DeltaPosition);
            break;
        case ETouchPhase::Ended:
        case ETouchPhase::Canceled:
            if (!p.Active) break;
            // Release looks for the widget at this position, so it is stored first.
            p.Data.Position = t.Position;
            p.Data.Delta = t.DeltaPosition;
            Release(p.Data, t.Phase == ETouchPhase::Canceled);
            p.Active = false;
            break;
        }
    }
    // A finger the input forgot (a reset) lets go without a click.
    for (PointerSlot& p : m_Pointers) {
        if (p.Active && !p.Seen) {
            Release(p.Data, true);
            p.Active = false;
        }
    }
    // Runs after the pointers, so the keys act on the selection that this frame's presses left.
    Navigate();
}

} // namespace engine
