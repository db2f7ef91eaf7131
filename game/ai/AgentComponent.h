#pragma once
// The base of an agent's parts (its movement, footsteps, sensors, states, speaker): the agent calls the hooks, so
// a part never runs before its agent is set up nor after it is gone.
#include "ai/IAgentComponent.h"
#include "core/BaseBehaviour.h"

class AgentComponent : public BaseBehaviour, public IAgentComponent {
public:
    Agent* Owner() const { return m_Owner; }

    void Initialize(Agent* agent) final;
    void Deinitialize(Agent* agent) final;
    void Spawn(Agent* agent) final { OnSpawn(agent); }
    void Despawn(Agent* agent) final { OnDespawn(agent); }
    void Respawn(Agent* agent) final { OnRespawn(agent); }
    void Respawned(Agent* agent) final { OnRespawned(agent); }
    void Update(float deltaTime) final { OnUpdate(deltaTime); }

protected:
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnInitialize(Agent* /*agent*/) {}
    virtual void OnSpawn(Agent* /*agent*/) {}
    virtual void OnDespawn(Agent* /*agent*/) {}
    virtual void OnRespawn(Agent* /*agent*/) {}
    virtual void OnRespawned(Agent* /*agent*/) {}
    virtual void OnDeinitialize(Agent* /*agent*/) {}

private:
    Agent* m_Owner = nullptr;
};
