/*
 * Looks up one booster record by BoosterID, advertises its first modifier and, on a sale, gives
 * the player the whole list. m_Settings is the state the methods share: it is null when the record
 * is unusable, and they test it before reading it. Grant registers the machine itself with the
 * player's attributes, as the IAttributeModifier whose GetModifiers lists the changes.
 */
#include "world/BoostMachineInteractiveObject.h"

#include <cmath>

#include "core/AttributeSettings.h"
#include "core/BoosterSettings.h"
#include "core/LocalizationManager.h"
#include "core/SettingsManager.h"
#include "core/StringUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "player/Player.h"

REGISTER_COMPONENT(BoostMachineInteractiveObject);

void BoostMachineInteractiveObject::Fields(engine::FieldVisitor& v) {
    VendingMachineInteractiveObject::Fields(v);
    Field(v, "BoosterID", BoosterID);
}

void BoostMachineInteractiveObject::OnInitialized() {
    VendingMachineInteractiveObject::OnInitialized();
    m_Settings = SettingsManager::GetSettings<BoosterSettings>(BoosterID);
    if (!m_Settings || m_Settings->Modifiers.empty()) {
        engine::Log::Error("BoostMachineInteractiveObject \"" + GetObject()->Path() + "\": the booster \"" + BoosterID +
                           (m_Settings ? "\" has no modifiers" : "\" has no record") + "; the machine sells nothing");
        // From here on a non-null m_Settings has at least one modifier, which the front() calls in
        // FirstAttribute and OfferText rely on.
        m_Settings = nullptr;
    }
}

bool BoostMachineInteractiveObject::OnCanInteract(Agent* agent) {
    return m_Settings && VendingMachineInteractiveObject::OnCanInteract(agent);
}

// Appends without clearing the list. The pointers lead into the record's own Modifiers, so they
// hold only while that container stays unchanged.
void BoostMachineInteractiveObject::GetModifiers(std::vector<const AttributeData*>& list) const {
    if (!m_Settings) return;
    for (auto it = m_Settings->Modifiers.rbegin(); it != m_Settings->Modifiers.rend(); ++it)
        list.push_back(&*it);
}

const AttributeSettings* BoostMachineInteractiveObject::FirstAttribute() const {
    return m_Settings ? SettingsManager::GetSettings<AttributeSettings>(m_Settings->Modifiers.front().AttributeID)
                      : nullptr;
}

const engine::Sprite* BoostMachineInteractiveObject::OfferIcon() const {
    const AttributeSettings* attribute = FirstAttribute();
    return attribute ? attribute->Icon() : ItemIcon();
}

std::string BoostMachineInteractiveObject::OfferText() const {
    if (!m_Settings) return {};
    const AttributeSettings* attribute = FirstAttribute();
    std::string name = attribute ? StringUtils::ToUpper(LocalizationManager::GetText(attribute->NameID())) : "";
    // A Value of 0.25 is passed on as 25. An attribute without a record leaves the name empty.
    return StringUtils::FormatWith("{0} +{1:0}%", name, m_Settings->Modifiers.front().Value * 100.0f);
}

void BoostMachineInteractiveObject::Grant(Player& player) {
    player.Attributes().Register(*this);
}
