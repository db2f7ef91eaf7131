#pragma once
// How the touch controls are laid out, made by the input controller (never loaded).
#include "core/IMessagePayload.h"

// How the in-game screen draws the joystick.
enum class EBehaviour {
    Dynamic, // the drawn joystick moves to where the finger went down
    Static,  // it stays in its place
    Hidden
};

struct InputSettings : IMessagePayload {
    bool IsLeftHanded = false;
    float LookSensitivity = 1.0f; // handed to the look pad
    EBehaviour JoystickBehaviour = EBehaviour::Dynamic;
};
