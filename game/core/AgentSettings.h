#pragma once
// A kind of agent: the player, a guard robot or a bystander. The spawn manager makes agents from its template;
// movement, emotes and abilities read the rest.
#include <string>
#include <string_view>
#include <vector>

#include "core/FloatRange.h"
#include "core/Settings.h"
#include "engine/scene/Template.h"

class AgentSettings : public Settings {
public:
    static constexpr std::string_view CATEGORY = "Agent";
    std::string_view Category() const override { return CATEGORY; }

    const engine::Template* Template = nullptr;
    float Speed = 2.0f;                           // m/s walking
    float RunSpeed = 4.0f;                        // m/s while pursuing
    float CrouchSpeed = 0.0f;                     // m/s crouching (the player's only)
    FloatRange EmoteReuseTime{120.0f, 300.0f};    // s before the agent may emote again
    std::string MeleeWeaponID;                    // inventory item that counts as the player's melee tool
    std::vector<const engine::Sprite*> ChatIcons; // mixed into the bubbles of chatting agents
    std::string PlayerInBoxEmoteID;               // emote of a guard that finds the player under a box
    std::vector<std::string> Abilities;           // "Ability" records this agent has

    void Fields(engine::FieldVisitor& v) override;
};
