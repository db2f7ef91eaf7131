#pragma once
// What a widget is told about a pointer, a navigation move or a submit. A handler can mark the event used, so that
// handlers after it on the same object know it has been taken care of.
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class BaseEventData {
public:
    void Use() { m_Used = true; }
    bool IsUsed() const { return m_Used; }
    void Reset() { m_Used = false; }

private:
    bool m_Used = false;
};

class PointerEventData : public BaseEventData {
public:
    int PointerId = 0;                      // the finger id, or -1 for the mouse hovering without a finger
    Vector2 Position{0.0f};                 // px, y up
    Vector2 Delta{0.0f};                    // px moved since the last frame
    Vector2 PressPosition{0.0f};            // px where the finger went down
    SceneObject* PointerEnter = nullptr;    // the widget under the pointer
    SceneObject* PointerPress = nullptr;    // the object that took the press
    SceneObject* RawPointerPress = nullptr; // the widget the finger went down on
    SceneObject* PointerDrag = nullptr;     // the object that takes drags
    bool EligibleForClick = false;
    bool Dragging = false;
    bool UseDragThreshold = true; // a handler of the potential drag may start dragging at once
};

enum class EMoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
public:
    EMoveDirection MoveDir = EMoveDirection::None;
    Vector2 MoveVector{0.0f};
};

} // namespace engine
