#pragma once
// How many wishes the player has fulfilled of the number needed to finish; once enough are, the counter turns to
// its finished colour and shows the exit icon, for good. A tap on it opens the pause view with the wish list and the
// inventory; until the player first did so, a pointer shows the way.
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "gui/HUDControl.h"

namespace engine {
class Image;
class Text;
class Tween;
class TweenSequence;
} // namespace engine
class MessageArg;

class HUDWishCounterControl : public HUDControl, public engine::IPointerClickHandler {
public:
    bool IsFinished() const { return m_IsFinished; }
    bool IsTutorialShown() const;

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnPointerClick(engine::PointerEventData& event) override;

private:
    void OnPlayerSpawned(const MessageArg& sender, const MessageArg& payload);
    void OnPickupCollected(const MessageArg& sender, const MessageArg& payload);

    engine::Color m_FinishedColor{0.0f, 1.0f, 0.0f, 1.0f}; // scene data: the texts' colour once enough are fulfilled
    engine::Text* m_TextCurrent = nullptr;                 // "TextCurrent": wishes fulfilled
    engine::Text* m_TextMax = nullptr;                     // "TextMax": wishes needed
    engine::TweenSequence* m_TweenSequence = nullptr;      // the pulse when a wish is fulfilled
    engine::Tween* m_TweenTutorial = nullptr;              // "ImageHint": the pointer to the counter
    engine::Image* m_IconExit = nullptr;                   // "IconExit"
    bool m_IsFinished = false;
};
