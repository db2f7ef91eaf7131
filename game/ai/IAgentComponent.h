#pragma once
// A part of an agent that the agent drives through its life: set up once, then spawned, respawned and despawned
// any number of times, and updated each frame while the agent is active.
class Agent;

class IAgentComponent {
public:
    virtual ~IAgentComponent() = default;
    virtual void Initialize(Agent* agent) = 0;
    virtual void Deinitialize(Agent* agent) = 0;
    virtual void Spawn(Agent* agent) = 0;
    virtual void Despawn(Agent* agent) = 0;
    virtual void Respawn(Agent* agent) = 0;
    virtual void Respawned(Agent* agent) = 0;
    virtual void Update(float deltaTime) = 0; // s
};
