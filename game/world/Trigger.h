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

    // A listener added with an owner can be taken away again with RemoveAgentListeners(owner).
    void AddAgentEnter(AgentListener listener, const void* owner = nullptr) { Add(m_AgentEnter, listener, owner); }
    void AddAgentExit(AgentListener listener, const void* owner = nullptr) { Add(m_AgentExit, listener, owner); }
    void AddAgentStay(AgentListener listener, const void* owner = nullptr) { Add(m_AgentStay, listener, owner); }
    // Every listener of the three events that this owner added.
    void RemoveAgentListeners(const void* owner);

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
    struct Listener {
        AgentListener Call;
        const void* Owner = nullptr; // none: stays for the trigger's life
    };
    using EnemyHook = void (Trigger::*)(Enemy*);
    using PlayerHook = void (Trigger::*)(Player*);
    // The agent of a collider tagged "Player" or "Enemy", else none.
    static Agent* AgentOf(engine::Collider& other);
    // The listeners first, then the hook of the agent's kind (staying tells only the player's).
    void Tell(engine::Collider& other, const std::vector<Listener>& listeners, EnemyHook onEnemy, PlayerHook onPlayer);
    static void Add(std::vector<Listener>& listeners, AgentListener& listener, const void* owner) {
        listeners.push_back({std::move(listener), owner});
    }

    GameplayDirector* m_GameplayDirector = nullptr;
    bool m_IsInitialized = false;
    std::vector<Listener> m_AgentEnter, m_AgentExit, m_AgentStay;
};
