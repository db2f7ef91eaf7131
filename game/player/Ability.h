#pragma once
// One of the player's timed powers (the scan, the decoy): locked until its item is taken, then used from the HUD;
// it stays active for its duration and can be used again once its cooldown, counted from the use, has run out.
#include "core/EAbility.h"
#include "core/IMessagePayload.h"

class AbilitySettings;
class Agent;

class Ability : public IMessagePayload {
public:
    Ability(const AbilitySettings* settings, Agent* owner) : m_Settings(settings), m_Owner(owner) {}

    const AbilitySettings* Settings() const { return m_Settings; }
    Agent* Owner() const { return m_Owner; }
    float Cooldown() const { return m_Cooldown; } // s left; 0 when ready
    bool IsAvailable() const { return m_IsAvailable; }
    void SetIsAvailable(bool available) { m_IsAvailable = available; }
    bool IsRunning() const { return m_IsRunning; }

    virtual EAbility Type() const = 0;
    virtual bool CanActivate() const;

    // True when the ability started.
    bool Activate();
    // Ends the ability if it runs; the cooldown keeps running.
    void Deactiavate();
    // Each frame, from the owner's ability manager.
    void Update(float deltaTime);

protected:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnUpdate(float /*deltaTime*/) {}

private:
    const AbilitySettings* m_Settings = nullptr;
    Agent* m_Owner = nullptr;
    float m_Cooldown = 0.0f; // s
    bool m_IsAvailable = false;
    bool m_IsRunning = false;
    float m_Duration = 0.0f; // s since activation
};
