/*
 * Switches between a filled and an empty picture so that one of them shows, starting with the
 * empty one.
 */
#include "gui/HUDLifeItem.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(HUDLifeItem);

void HUDLifeItem::OnInitialize() {
    m_ImageFilled = GetObject()->GetComponentInChildren<engine::Image>("ImageFilled", true);
    m_ImageEmpty = GetObject()->GetComponentInChildren<engine::Image>("ImageEmpty", true);
    SetFilled(false);
}

void HUDLifeItem::SetFilled(bool isFilled) {
    if (m_ImageFilled) m_ImageFilled->GetObject()->SetActive(isFilled);
    if (m_ImageEmpty) m_ImageEmpty->GetObject()->SetActive(!isFilled);
    // Kept apart from the images, so the state is right even without them.
    m_IsFilled = isFilled;
}
