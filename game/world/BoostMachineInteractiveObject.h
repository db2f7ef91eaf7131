#pragma once
// The machine that sells a hot drink: its booster record's attribute changes, for a while, for the player.
#include <string>

#include "player/IAttributeModifier.h"
#include "world/VendingMachineInteractiveObject.h"

class AttributeSettings;
class BoosterSettings;

class BoostMachineInteractiveObject : public VendingMachineInteractiveObject, public IAttributeModifier {
public:
    // The booster record's changes, last first.
    void GetModifiers(std::vector<const AttributeData*>& list) const override;
    const BoosterSettings* Booster() const { return m_Settings; }
    void Fields(engine::FieldVisitor& v) override;

    std::string BoosterID; // the "Booster" record sold

protected:
    void OnInitialized() override;
    bool OnCanInteract(Agent* agent) override;
    const engine::Sprite* OfferIcon() const override;
    std::string OfferText() const override;
    void Grant(Player& player) override;

private:
    const AttributeSettings* FirstAttribute() const;

    const BoosterSettings* m_Settings = nullptr;
};
