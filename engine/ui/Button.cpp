#include "engine/ui/Button.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(Button);

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*event*/) {
    Press();
}

void Button::OnSubmit(BaseEventData& /*event*/) {
    Press();
    if (!IsActive() || !IsInteractable()) return;
    // A key press shows the pressed look for a moment.
    m_Flash.Stop();
    m_Flash = StartTask(FlashPressed());
}

Task Button::FlashPressed() {
    DoStateTransition(ESelectionState::Pressed, false);
    co_await WaitRealSeconds(Colors().FadeDuration);
    DoStateTransition(CurrentState(), false);
}

} // namespace engine
