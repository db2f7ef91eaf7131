#pragma once
// A control of the heads-up display; it can hide by turning transparent while it keeps updating.
#include "gui/GUIBehaviour.h"

namespace engine {
class CanvasGroup;
}

class HUDControl : public GUIBehaviour {
public:
    void OnInitialize() override;
    void OnShow() override;
    // Only transparent when asked and possible (a group-alpha component on the object); otherwise switched off.
    void Hide(bool visibilityOnly);
    using GUIBehaviour::Hide;

protected:
    engine::CanvasGroup* m_CanvasGroup = nullptr;
};
