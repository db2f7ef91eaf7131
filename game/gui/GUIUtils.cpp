#include "gui/GUIUtils.h"

#include "core/SceneUtils.h"

void GUIUtils::RemoveAllListeners(engine::Button* button) {
    SceneUtils::RemoveAllListeners(button);
}
