#include "gui/GUIUtils.h"

#include "engine/ui/Button.h"

void GUIUtils::RemoveAllListeners(engine::Button* button) {
    if (button) button->OnClick().RemoveAllListeners();
}
