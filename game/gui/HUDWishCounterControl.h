#pragma once
// How many wishes the player has fulfilled of the number needed to finish; once enough are, the counter turns to
// its finished colour and shows the exit icon, for good.
#include "engine/core/Math.h"
#include "gui/HUDControl.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class MessageArg;

class HUDWishCounterControl : public HUDControl {
public:
    bool IsFinished() const { return m_IsFinished; }

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void OnPlayerSpawned(const MessageArg& sender, const MessageArg& payload);
    void OnPickupCollected(const MessageArg& sender, const MessageArg& payload);

    engine::Color m_FinishedColor{0.0f, 1.0f, 0.0f, 1.0f}; // scene data: the texts' colour once enough are fulfilled
    engine::Text* m_TextCurrent = nullptr;                 // "TextCurrent": wishes fulfilled
    engine::Text* m_TextMax = nullptr;                     // "TextMax": wishes needed
    engine::Image* m_IconExit = nullptr;                   // "IconExit"
    bool m_IsFinished = false;
};
