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
    if (m_Selecting || object == m_Selected) return;
    m_Selecting = true;
    BaseEventData e;
    Execute(m_Selected, e, &IDeselectHandler::OnDeselect);
    m_Selected = object;
    e.Reset();
    Execute(m_Selected, e, &ISelectHandler::OnSelect);
    m_Selecting = false;
}

bool EventSystem::IsPointerOverWidget(int pointerId) const {
    if (pointerId < 0) return m_Mouse.data.pointerEnter != nullptr;
    if (pointerId >= MAX_POINTERS) return false;
    const PointerSlot& p = m_Pointers[size_t(pointerId)];
    return p.active && p.data.pointerEnter != nullptr;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    if (pointerId < 0) return &m_Mouse.data;
    if (pointerId >= MAX_POINTERS || !m_Pointers[size_t(pointerId)].active) return nullptr;
    return &m_Pointers[size_t(pointerId)].data;
}

void EventSystem::Reset() {
    m_Pointers.fill(PointerSlot{});
    m_Mouse = PointerSlot{};
    m_Selected = nullptr;
    m_Selecting = false;
    m_LastMove = EMoveDirection::None;
    m_NextMoveTime = 0.0f;
}

void EventSystem::ForgetObject(SceneObject& object) {
    auto forget = [&object](PointerEventData& d) {
        if (d.pointerEnter == &object) d.pointerEnter = nullptr;
        if (d.pointerPress == &object) d.pointerPress = nullptr;
        if (d.rawPointerPress == &object) d.rawPointerPress = nullptr;
        if (d.pointerDrag == &object) d.pointerDrag = nullptr, d.dragging = false;
    };
    for (PointerSlot& p : m_Pointers)
        forget(p.data);
    forget(m_Mouse.data);
    if (m_Selected == &object) m_Selected = nullptr;
}

void EventSystem::EnterExit(PointerEventData& data, SceneObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        for (SceneObject* o = data.pointerEnter; o; o = o->Parent()) {
            data.Reset();
            Execute(o, data, &IPointerExitHandler::OnPointerExit);
        }
        data.pointerEnter = nullptr;
        if (!newEnter) return;
    }
    if (data.pointerEnter == newEnter) return;
    SceneObject* common = CommonRoot(data.pointerEnter, newEnter);
    for (SceneObject* o = data.pointerEnter; o && o != common; o = o->Parent()) {
        data.Reset();
        Execute(o, data, &IPointerExitHandler::OnPointerExit);
    }
    data.pointerEnter = newEnter;
    for (SceneObject* o = newEnter; o && o != common; o = o->Parent()) {
        data.Reset();
        Execute(o, data, &IPointerEnterHandler::OnPointerEnter);
    }
}

void EventSystem::Press(PointerEventData& data, Vector2 position) {
    data.position = position;
    data.delta = Vector2(0.0f);
    data.pressPosition = position;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    SceneObject* over = Raycast(position);
    EnterExit(data, over);
    // A press elsewhere takes the focus away from the selected widget.
    if (GetEventHandler<ISelectHandler>(over) != m_Selected) SetSelectedObject(nullptr);
    data.Reset();
    SceneObject* pressed = ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.pointerDrag = GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag) {
        data.Reset();
        Execute(data.pointerDrag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::Release(PointerEventData& data, bool canceled) {
    data.Reset();
    Execute(data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
    SceneObject* over = canceled ? nullptr : Raycast(data.position);
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    if (!canceled && data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
        data.Reset();
        Execute(data.pointerPress, data, &IPointerClickHandler::OnPointerClick);
    } else if (!canceled && data.pointerDrag && data.dragging) {
        data.Reset();
        ExecuteHierarchy(over, data, &IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.pointerDrag && data.dragging) {
        data.Reset();
        Execute(data.pointerDrag, data, &IEndDragHandler::OnEndDrag);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A finger that leaves the glass leaves every widget.
    EnterExit(data, nullptr);
}

void EventSystem::MoveAndDrag(PointerEventData& data, Vector2 position, Vector2 delta) {
    data.position = position;
    data.delta = delta;
    EnterExit(data, Raycast(position));
    if (!data.pointerDrag || (delta.x == 0.0f && delta.y == 0.0f)) return;
    if (!data.dragging) {
        Vector2 moved = position - data.pressPosition;
        if (data.useDragThreshold && std::sqrt(moved.x * moved.x + moved.y * moved.y) < m_DragThreshold) return;
        data.Reset();
        Execute(data.pointerDrag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (data.pointerPress != data.pointerDrag) {
        // Dragging something else than what was pressed lets go of the press: no click follows.
        data.Reset();
        Execute(data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    data.Reset();
    Execute(data.pointerDrag, data, &IDragHandler::OnDrag);
}

void EventSystem::Hover() {
    Input& input = Input::Instance();
    PointerEventData& data = m_Mouse.data;
    data.pointerId = -1;
    if (input.MouseFingerId() >= 0 || !input.HasMouse() || input.IsCursorLocked()) {
        // The mouse is a finger now (or gone): the finger tells the widgets.
        if (m_Mouse.active) Release(data, true);
        m_Mouse.active = false;
        EnterExit(data, nullptr);
        return;
    }
    Vector2 position = input.MousePosition();
    if (!input.MouseAsTouch()) {
        // Without standing in for a finger, the mouse still presses widgets.
        if (!m_Mouse.active && input.GetMouseButtonDown(EMouseButton::Left)) {
            m_Mouse.active = true;
            Press(data, position);
            return;
        }
        if (m_Mouse.active) {
            if (!input.GetMouseButton(EMouseButton::Left)) {
                data.position = position;
                Release(data, false);
                m_Mouse.active = false;
            } else {
                MoveAndDrag(data, position, input.MouseDelta());
            }
            return;
        }
    }
    data.position = position;
    data.delta = input.MouseDelta();
    EnterExit(data, Raycast(position));
}

void EventSystem::Navigate() {
    if (!m_Navigation) return;
    Input& input = Input::Instance();
    Vector2 raw(input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical"));
    EMoveDirection dir = EMoveDirection::None;
    if (std::fabs(raw.x) >= NAVIGATION_DEAD_ZONE || std::fabs(raw.y) >= NAVIGATION_DEAD_ZONE) {
        if (std::fabs(raw.x) > std::fabs(raw.y)) {
            dir = raw.x > 0.0f ? EMoveDirection::Right : EMoveDirection::Left;
        } else {
            dir = raw.y > 0.0f ? EMoveDirection::Up : EMoveDirection::Down;
        }
    }
    float now = Time::RealTime();
    bool move = false;
    if (dir != EMoveDirection::None && dir != m_LastMove) {
        move = true;
        m_NextMoveTime = now + REPEAT_DELAY;
    } else if (dir != EMoveDirection::None && now >= m_NextMoveTime) {
        move = true;
        m_NextMoveTime = now + REPEAT_INTERVAL;
    }
    m_LastMove = dir;
    bool submit = input.GetButtonDown("Submit"), cancel = input.GetButtonDown("Cancel");
    if (!move && !submit && !cancel) return;
    // A widget covered by a dialog is out of reach of the keys as it is of the mouse.
    UISystem& ui = UISystem::Instance();
    bool reachable = m_Selected && ui.IsReachable(*m_Selected);
    if (move && !reachable) {
        // The first direction pressed with nothing selected picks the first widget of the topmost canvas.
        if (Selectable* first = ui.FirstSelectable()) first->Select();
        return;
    }
    if (!reachable) return;
    if (move) {
        AxisEventData e;
        e.moveDir = dir;
        e.moveVector = raw;
        Execute(m_Selected, e, &IMoveHandler::OnMove);
    }
    if (submit) {
        BaseEventData e;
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
        p.seen = false;
    for (const Touch& t : Input::Instance().Touches()) {
        if (t.fingerId < 0 || t.fingerId >= MAX_POINTERS) continue;
        PointerSlot& p = m_Pointers[size_t(t.fingerId)];
        p.seen = true;
        switch (t.phase) {
        case ETouchPhase::Began:
            if (p.active) Release(p.data, true);
            p.active = true;
            p.data.pointerId = t.fingerId;
            Press(p.data, t.position);
            break;
        case ETouchPhase::Moved:
        case ETouchPhase::Stationary:
            if (p.active) MoveAndDrag(p.data, t.position, t.deltaPosition);
            break;
        case ETouchPhase::Ended:
        case ETouchPhase::Canceled:
            if (!p.active) break;
            p.data.position = t.position;
            p.data.delta = t.deltaPosition;
            Release(p.data, t.phase == ETouchPhase::Canceled);
            p.active = false;
            break;
        }
    }
    // A finger the input forgot (a reset) lets go without a click.
    for (PointerSlot& p : m_Pointers) {
        if (p.active && !p.seen) {
            Release(p.data, true);
            p.active = false;
        }
    }
    Navigate();
}

} // namespace engine
