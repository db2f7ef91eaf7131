/*
 * Shows one wished item as a picture with a finished mark. Initialize finds the widgets and has to
 * run before the setters, which skip what is still null.
 */
#include "gui/WishListItemControl.h"

#include "core/ItemSettings.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gui/SimpleToggleItem.h"

REGISTER_COMPONENT(WishListItemControl);

void WishListItemControl::Initialize() {
    engine::SceneObject* o = GetObject();
    m_Button = o->GetComponent<engine::Button>();
    m_Toggle = o->GetComponentInChildren<SimpleToggleItem>(true);
    m_Rect = o->GetComponent<engine::RectTransform>();
    m_ItemImage = o->GetComponentInChildren<engine::Image>("Image", true);
    m_CheckBox = o->GetComponentInChildren<engine::Image>("ImageCheckBox", true);
}

void WishListItemControl::SetSettings(const ItemSettings* settings) {
    m_Settings = settings;
    // Without settings or an icon the previous picture stays.
    if (m_ItemImage && settings && settings->Icon()) m_ItemImage->SetSprite(settings->Icon());
}

void WishListItemControl::SetIsFinished(bool isFinished) {
    // Stored even when the widgets are missing, so IsFinished() does not depend on them; the check
    // box and the toggle both follow this one flag.
    m_IsFinished = isFinished;
    if (m_CheckBox) m_CheckBox->GetObject()->SetActive(isFinished);
    if (m_Toggle) m_Toggle->SetIsOn(isFinished);
}

void WishListItemControl::Select() {
    if (m_Button) m_Button->Select();
}
