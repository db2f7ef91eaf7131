#pragma once
// A push button: a click (press and release on it, or Submit while it is selected) calls its listeners. Subclasses
// (the game's event buttons) override the pointer handlers and call these first.
#include "engine/scene/Task.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<>& OnClick() { return m_OnClick; }

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData& event) override;

private:
    void Press();
    Task FlashPressed();

    UIEvent<> m_OnClick;
    TaskHandle m_Flash;
};

} // namespace engine
