#pragma once
// An on/off switch (check boxes, the difficulty choice): a click flips it and calls its listeners with the new
// value; its graphic (the tick) shows while it is on. In a toggle group, turning one on turns the others off.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return m_Group; }
    void SetGroup(ToggleGroup* group);
    Graphic* Checkmark() const { return m_Graphic; }
    void SetCheckmark(Graphic* graphic) {
        m_Graphic = graphic;
        ShowCheckmark(true);
    }
    // Whether the tick fades in and out (0.1 s) or switches at once.
    bool FadeCheckmark() const { return m_FadeCheckmark; }
    UIEvent<bool>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData& event) override;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark(bool instant);
    void Flip();

    bool m_IsOn = false;
    ToggleGroup* m_Group = nullptr;
    Graphic* m_Graphic = nullptr;
    bool m_FadeCheckmark = true;
    UIEvent<bool> m_OnValueChanged;
};

} // namespace engine
