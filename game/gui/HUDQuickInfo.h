#pragma once
// The quick-info panel: a header and an optional line under it, up for a few seconds when the player takes an
// item, collects a gift, switches the security off or finds a secret.
#include <string>

#include "gui/GUIBehaviour.h"

namespace engine {
class AudioClip;
class Text;
class TweenSequence;
} // namespace engine
class MessageArg;

class HUDQuickInfo : public GUIBehaviour {
public:
    static constexpr float ITEM_SECONDS = 3.0f;     // s an item or a gift stays
    static constexpr float SECURITY_SECONDS = 7.0f; // s the security notice stays
    static constexpr float SECRET_SECONDS = 3.0f;   // s a found secret stays
    static constexpr int ITEM_TAKEN_TEXT_ID = 40000;
    static constexpr int GIFT_COLLECTED_TEXT_ID = 7002;
    static constexpr int SECURITY_HEADER_TEXT_ID = 50002;
    static constexpr int SECURITY_TEXT_ID = 50003; // "{0}" takes the seconds
    static constexpr int SECRET_HEADER_TEXT_ID = 50004;
    static constexpr int SECRET_TEXT_ID = 50005;

    engine::Text* Header() const { return m_Text; }
    engine::Text* Description() const { return m_TextDescription; }
    float SecondsLeft() const { return m_SelfDeactivationTime; }

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnUpdate() override;
    void ShowInfo(const std::string& header, const std::string& description, float duration);

private:
    void OnInventoryItemTaken(const MessageArg& sender, const MessageArg& payload);
    void OnPickupCollected(const MessageArg& sender, const MessageArg& payload);
    void OnSecurityDeactivated(const MessageArg& sender, const MessageArg& payload);
    void OnSecretDiscovered(const MessageArg& sender, const MessageArg& payload);

    const engine::AudioClip* m_Sound = nullptr; // scene data
    engine::Text* m_Text = nullptr;             // "Text": the header
    engine::Text* m_TextDescription = nullptr;  // "TextDescription"
    engine::TweenSequence* m_Sequence = nullptr;
    float m_SelfDeactivationTime = 0.0f; // s left on screen
};
