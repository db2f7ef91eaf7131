#pragma once
// The use button: shown while the player's scanner offers an interactive object. A press uses it, as E does on
// the desktop; an object that needs holding is used for as long as the finger stays on the button, and the ring
// around the button fills as the use goes on. A refused use explains itself in the hint panel.
#include <vector>

#include "engine/core/Math.h"
#include "gui/HUDControl.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine
class EventButton;
class HUDHintControl;
class HUDItemInfo;
class IHintItem;
class InteractiveObject;
class Player;

class HUDInteractionControl : public HUDControl {
public:
    static constexpr size_t HINT_CAPACITY = 4;

    InteractiveObject* Interaction() const { return m_Interaction; }
    EventButton* Button() const { return m_Button; }
    engine::Image* ActivationProgress() const { return m_ActivationProgress; }
    HUDHintControl* HintControl() const { return m_HintControl; }
    HUDItemInfo* ItemInfo() const { return m_ItemInfo; }
    engine::Image* ButtonImage() const { return m_ButtonImage; }
    // The ring's share of a held use: the time held over the time it takes; a use that takes no time is full.
    static float ProgressFill(float progress, float duration);

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnHide() override;
    void OnUpdate() override;
    void Show(InteractiveObject* interaction, Player* player);
    // Keeps the button while the player is inside the object it offers.
    void Hide();
    // A finger (or the use key) on the button and off it again.
    void Press();
    void Release();

private:
    void ResetActivationProgress();
    void ProcessInteraction();
    void ShowHint();

    engine::Image* m_ActivationProgress = nullptr; // scene data: the ring around the button
    InteractiveObject* m_Interaction = nullptr;    // the object the button acts on
    HUDHintControl* m_HintControl = nullptr;
    HUDItemInfo* m_ItemInfo = nullptr;
    Player* m_Player = nullptr;
    std::vector<const IHintItem*> m_HintItems;
    EventButton* m_Button = nullptr;        // the first EventButton under the control
    engine::Image* m_ButtonImage = nullptr; // "ImageUse"
    const engine::Sprite* m_InteractionIconOrg = nullptr;
    engine::Vector3 m_ButtonRotation{0.0f}; // degrees: the button's own turn in the data
};
