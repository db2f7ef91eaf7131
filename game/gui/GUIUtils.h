#pragma once
// Small helpers of the GUI.
namespace engine {
class Button;
}

class GUIUtils {
public:
    // Removes every click listener of the button, if there is one.
    static void RemoveAllListeners(engine::Button* button);
};
