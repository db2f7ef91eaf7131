#pragma once
// What an ability shows in the world (the scan's wave, the decoy): made once from the ability's template, switched
// on while the ability works and off again when its time is up or the ability ends, whichever comes first.
#include "core/BaseBehaviour.h"

class Ability;
class Agent;

class AbilityObject : public BaseBehaviour {
public:
    Agent* Owner() const { return m_Owner; }
    Ability* GetAbility() const { return m_Ability; }
    float Duration() const { return m_Duration; } // s left while active

    // Once, right after it is made; leaves it switched off.
    void Initialize(Agent* owner, Ability* ability);
    void Activate();
    // Nothing when it is off already, so its end never runs twice.
    void Deactivate();
    bool IsActive() const;

    void OnUpdate() override;

protected:
    virtual void OnInitialize() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

private:
    Agent* m_Owner = nullptr;
    Ability* m_Ability = nullptr;
    float m_Duration = 0.0f; // s
};
