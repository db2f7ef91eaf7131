#pragma once
// The control that frees the player from a trap: shown when a trap catches the player, it fills while the finger
// (or the mouse) holds it and drains while released; full, it takes the trap away.
#include <limits>

#include "engine/ui/EventHandlers.h"
#include "gui/GUIBehaviour.h"

namespace engine {
class Image;
}

class Trap;

class HUDTrapEscapeControl : public GUIBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float NOT_STARTED = std::numeric_limits<float>::lowest(); // no escape in progress

    Trap* GetTrap() const { return m_Trap; }
    bool IsPressed() const { return m_IsPressed; }
    float RemainingDisarmTime() const { return m_RemainingDisarmTime; }
    float Progress() const; // 0..1
    void TrapTriggered(Trap* trap);

    void OnInitialize() override;
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

private:
    void Close();

    Trap* m_Trap = nullptr;
    engine::Image* m_Progress = nullptr; // "Progress", filled as the escape goes on
    bool m_IsPressed = false;
    float m_RemainingDisarmTime = NOT_STARTED; // s of holding still needed
};
