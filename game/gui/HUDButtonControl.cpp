/*
 * Finds the button below the control and passes its click on, first to the control's own
 * OnButtonClicked and then to the ButtonClicked listeners. Overrides of OnInitialize must call
 * this one, or clicks are not connected.
 */
#include "gui/HUDButtonControl.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void HUDButtonControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_Button = GetObject()->GetComponentInChildren<engine::Button>(true);
    m_Image = m_Button ? m_Button->GetObject()->GetComponentInChildren<engine::Image>(true) : nullptr;
    if (m_Button) {
        m_Button->OnClick().AddListener([this] {
            OnButtonClicked();
            m_ButtonClicked.Invoke(this);
        });
    }
}

void HUDButtonControl::OnDeinitialize() {
    // The listener captures this, so it must not outlast the control.
    if (m_Button) m_Button->OnClick().RemoveAllListeners();
    m_ButtonClicked.RemoveAllListeners();
}
