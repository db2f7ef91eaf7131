#pragma once
// The player's abilities: made from the agent's ability records when the player is set up, unlocked each time the
// item an ability asks for is taken, updated every frame and ended at once when the player is caught.
#include <memory>
#include <vector>

#include "ai/AgentComponent.h"
#include "core/EAbility.h"

class Ability;
class AbilitySettings;
class MessageArg;

class AbilityManager : public AgentComponent {
public:
    static constexpr size_t ABILITIES_CAPACITY = 4;

    AbilityManager();
    ~AbilityManager() override;

    const std::vector<std::unique_ptr<Ability>>& Abilities() const { return m_Abilities; }
    // The first ability of that kind, or none.
    Ability* GetAbility(EAbility type) const;
    // The record's ability for the owner with its world object; none (and one log line) for a record of no known
    // type or with a template of the wrong kind.
    static std::unique_ptr<Ability> CreateAbility(const AbilitySettings& settings, Agent* owner);

protected:
    void OnInitialize(Agent* agent) override;
    void OnDeinitialize(Agent* agent) override;
    void OnUpdate(float deltaTime) override;

private:
    void OnInventoryItemTaken(const MessageArg& sender, const MessageArg& payload);
    void OnPlayerCatched(const MessageArg& sender, const MessageArg& payload);

    std::vector<std::unique_ptr<Ability>> m_Abilities;
};
