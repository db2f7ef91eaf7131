/*
 * Builds one HUD button per ability of the player and lets desktop keys trigger them. The spawn
 * message creates the controls from the template, all hidden; the unlock message then shows the
 * one that belongs to its ability. The spawn has to be handled first, since an unlock without a
 * matching control does nothing. OnUpdate reads the keys only in keyboard and mouse mode.
 */
#include "gui/HUDAbilitiesControl.h"

#include "core/EControlType.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "gui/HUDAbilityControl.h"
#include "player/Ability.h"
#include "player/AbilityManager.h"
#include "player/InputController.h"
#include "player/Player.h"

REGISTER_COMPONENT(HUDAbilitiesControl);

namespace {
// The desktop button of each kind of ability.
const char* ButtonOf(EAbility type) {
    switch (type) {
    case EAbility::Scan:
        return InputController::ABILITY_SCAN_BUTTON;
    case EAbility::Decoy:
        return InputController::ABILITY_DECOY_BUTTON;
    // Kinds without a desktop button give null, which OnUpdate skips.
    default:
        return nullptr;
    }
}
} // namespace

void HUDAbilitiesControl::Fields(engine::FieldVisitor& v) {
    Field(v, "ControlTemplate", m_ControlTemplate);
}

void HUDAbilitiesControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_Controls.clear();
    m_Controls.reserve(CONTROLS_CAPACITY);
    Messages::Subscribe(MessageID::Player::Spawned, this, &HUDAbilitiesControl::OnPlayerSpawned);
    Messages::Subscribe(MessageID::Ability::Unlocked, this, &HUDAbilitiesControl::OnAbilityUnlocked);
}

// Each Unsubscribe repeats the message, object and method of its Subscribe, so no message reaches
// this control after it has been deinitialized.
void HUDAbilitiesControl::OnDeinitialize() {
    Messages::Unsubscribe(MessageID::Player::Spawned, this, &HUDAbilitiesControl::OnPlayerSpawned);
    Messages::Unsubscribe(MessageID::Ability::Unlocked, this, &HUDAbilitiesControl::OnAbilityUnlocked);
    // Drops only the pointers, not the control objects. The empty list also lets a later spawn
    // build controls again.
    m_Controls.clear();
}

void HUDAbilitiesControl::OnPlayerSpawned(const MessageArg& /*sender*/, const MessageArg& payload) {
    auto* player = payload.As<Player>();
    auto* manager = player ? player->GetObject()->GetComponent<AbilityManager>() : nullptr;
    // The player is made once per level: its buttons too.
    if (!manager || !m_ControlTemplate || !m_Controls.empty()) return;
    for (const auto& ability : manager->Abilities()) {
        engine::SceneObject* object = m_ControlTemplate->Instantiate(GetObject());
        auto* control = object ? object->GetComponent<HUDAbilityControl>() : nullptr;
        // A template without the control would fail for every ability, so building stops at the
        // first one. The fresh copy is destroyed so that it doesn't stay in the HUD.
        if (!control) {
            engine::Log::Error("HUDAbilitiesControl \"" + GetObject()->Path() + "\": the control template \"" +
                               m_ControlTemplate->Path() + "\" has no HUDAbilityControl on its root");
            if (object) object->Destroy();
            return;
        }
        // The control gets a plain pointer while the manager's list keeps the owning one, so the
        // abilities must outlive the controls' use of them.
        control->Initialize(ability.get(), GetFrontend());
        control->SetActive(false);
        control->OnHide();
        m_Controls.push_back(control);
    }
}

void HUDAbilitiesControl::OnAbilityUnlocked(const MessageArg& /*sender*/, const MessageArg& payload) {
    auto* ability = payload.As<Ability>();
    for (HUDAbilityControl* control : m_Controls) {
        // Matched by address, not by kind: the message must carry the same object that the control
        // was initialized with. A null or foreign payload matches none of the controls.
        if (control->GetAbility() != ability) continue;
        control->SetActive(true);
        control->OnShow();
        return;
    }
}

void HUDAbilitiesControl::OnUpdate() {
    if (InputController::ControlType() != EControlType::KeyboardMouse) return;
    engine::Input& input = engine::Input::Instance();
    for (HUDAbilityControl* control : m_Controls) {
        const char* button = ButtonOf(control->GetAbility()->Type());
        // The active test keeps a locked ability from being used by its key, as its control stays
        // switched off until the unlock. GetButtonDown fires on the press, so holding the key
        // doesn't repeat the use.
        if (button && control->IsActiveAndEnabled() && input.GetButtonDown(button)) control->Use();
    }
}
