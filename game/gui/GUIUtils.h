#pragma once
// Small helpers of the GUI.
#include <string>

namespace engine {
class Button;
}

class GUIUtils {
public:
    // Removes every click listener of the button, if there is one.
    static void RemoveAllListeners(engine::Button* button);
    // A click on the button opens the address in the system's browser or store; without an address the button is
    // hidden, as there is nowhere to go.
    static void LinkButton(engine::Button* button, const std::string& address);
};
