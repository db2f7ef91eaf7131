#pragma once
// The ability buttons on the HUD: one per ability of the player, made from the button template when the player is
// placed and shown once the ability is unlocked. On the desktop the abilities' keys press the buttons.
#include <vector>

#include "gui/HUDControl.h"

namespace engine {
class Template;
}
class HUDAbilityControl;
class MessageArg;

class HUDAbilitiesControl : public HUDControl {
public:
    static constexpr size_t CONTROLS_CAPACITY = 4;

    const std::vector<HUDAbilityControl*>& Controls() const { return m_Controls; }

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnUpdate() override;

private:
    void OnPlayerSpawned(const MessageArg& sender, const MessageArg& payload);
    void OnAbilityUnlocked(const MessageArg& sender, const MessageArg& payload);

    const engine::Template* m_ControlTemplate = nullptr; // scene data: a template with a HUDAbilityControl
    std::vector<HUDAbilityControl*> m_Controls;
};
