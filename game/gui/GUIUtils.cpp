/*
 * Offers static helpers that change a button's click listeners.
 */
#include "gui/GUIUtils.h"

#include "core/SceneUtils.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

void GUIUtils::RemoveAllListeners(engine::Button* button) {
    SceneUtils::RemoveAllListeners(button);
}

void GUIUtils::LinkButton(engine::Button* button, const std::string& address) {
    if (!button) return;
    if (address.empty()) {
        button->GetObject()->SetActive(false);
        return;
    }
    // The address is captured by value because the listener outlives this call. Each further call
    // adds another listener.
    button->OnClick().AddListener([address] { engine::Device::OpenURL(address); });
}
