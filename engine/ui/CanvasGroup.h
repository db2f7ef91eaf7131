#pragma once
// Fades and switches a whole group of widgets at once: its alpha multiplies every widget below it, and it can
// make them non-interactable or let pointers pass through them.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool on);

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;

private:
    float m_Alpha = 1.0f; // 0..1
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
};

} // namespace engine
