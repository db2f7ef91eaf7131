#pragma once
// One of the player's abilities: how long it lasts, how long it cools down, how far it reaches and which
// inventory item unlocks it.
#include <string>
#include <string_view>

#include "core/EAbility.h"
#include "core/Settings.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Template.h"

class AbilitySettings : public Settings {
public:
    static constexpr std::string_view CATEGORY = "Ability";
    std::string_view Category() const override { return CATEGORY; }

    EAbility Type = EAbility::Unknown;
    float Duration = 0.0f;                      // s the ability stays active
    float Cooldown = 0.0f;                      // s from activation until it can be used again
    float Range = 0.0f;                         // m: the scan's largest radius, the decoy's charm radius
    std::string ItemID;                         // inventory item whose pickup makes the ability available
    const engine::Template* Template = nullptr; // the ability's world object
    const engine::AudioClip* ActivationSound = nullptr;

    void Fields(engine::FieldVisitor& v) override;
};
