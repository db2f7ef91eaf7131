#pragma once
// A level volume that turns the physics' trigger callbacks into the player's and the guards' walking in, staying
// and walking out. Kinds override the hooks they need; security cameras listen to the agent events.
#include <functional>
#include <vector>

#include "core/BaseBehaviour.h"
#include "gameplay/IGameplayObject.h"

class Agent;
class Enemy;
class Player;

class Trigger : public BaseBehaviour, public IGameplayObject {
public:
    using AgentListener = std::function<void(Agent*)>;

    bool IsInitialized() const override { return m_IsInitialized; }
    GameplayDirector* GetGameplayDirector() const override { return m_GameplayDirector; }
    void Initialize(GameplayDirector* director) override;
    void Deinitialize() override;
    void Reset() override { OnReset(); }

    void AddAgentEnter(AgentListener listener) { m_AgentEnter.push_back(std::move(listener)); }
    void AddAgentExit(AgentListener listener) { m_AgentExit.push_back(std::move(listener)); }
    void AddAgentStay(AgentListener listener) { m_AgentStay.push_back(std::move(listener)); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

protected:
    virtual void OnInitialize() {}
    virtual void OnPlayerEnter(Player* /*player*/) {}
    virtual void OnPlayerExit(Player* /*player*/) {}
    virtual void OnPlayerStay(Player* /*player*/) {}
    virtual void OnEnemyEnter(Enemy* /*enemy*/) {}
    virtual void OnEnemyExit(Enemy* /*enemy*/) {}
    virtual void OnReset() {}

private:
    using EnemyHook = void (Trigger::*)(Enemy*);
    using PlayerHook = void (Trigger::*)(Player*);
    // The agent of a collider tagged "Player" or "Enemy", else none.
    static Agent* AgentOf(engine::Collider& other);
    // The listeners first, then the hook of the agent's kind (staying tells only the player's).
    void Tell(engine::Collider& other, const std::vector<AgentListener>& listeners, EnemyHook onEnemy,
              PlayerHook onPlayer);

    GameplayDirector* m_GameplayDirector = nullptr;
    bool m_IsInitialized = false;
    std::vector<AgentListener> m_AgentEnter, m_AgentExit, m_AgentStay;
};
