#pragma once
// The base of everything that walks the level on its own: the player, the guard robots and the bystanders. The
// spawn manager makes agents ahead of time, initializes each once, and then spawns, respawns and despawns them at
// spawn points as often as the game needs; the agent drives its parts (agent components) through the same steps
// and updates them each frame while it is active.
#include <vector>

#include "ai/AnimController.h"
#include "core/BaseBehaviour.h"
#include "player/AttributeManager.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class SceneObject;
} // namespace engine

class AgentSettings;
class AgentSpawnPoint;
class ComponentEmotes;
class ComponentSpeaker;
class GameplayDirector;
class IAgentComponent;
class SpawnPoint;

class Agent : public BaseBehaviour {
public:
    // Once; later calls change nothing.
    void Initialize(GameplayDirector* director, const AgentSettings* settings);
    void Deinitialize();
    // Puts the agent at the point, facing its forward direction, and switches it on.
    Agent* Spawn(AgentSpawnPoint* spawnPoint);
    // Puts an active agent back at a point and resets it (after a catch).
    Agent* Respawn(SpawnPoint* spawnPoint);
    void Despawn();
    void TakeDamage(float damage) { OnTakeDamage(damage); }

    bool IsInitialized() const { return m_IsInitialized; }
    SpawnPoint* GetSpawnPoint() const { return m_SpawnPoint; }
    GameplayDirector* GetGameplayDirector() const { return m_GameplayDirector; }
    const AgentSettings* Settings() const { return m_Settings; }
    engine::NavMeshAgent* NavAgent() const { return m_NavAgent; }
    engine::AudioSource* Audio() const { return m_Audio; }
    engine::AudioSource* AudioEmotes() const { return m_AudioEmotes; }
    engine::Animator* GetAnimator() const { return m_Animator; }
    AnimController& Anim() { return m_AnimController; }
    ComponentEmotes* Emotes() const { return m_Emotes; }
    ComponentSpeaker* Speaker() const { return m_Speaker; }
    float Health() const { return m_Health; }
    bool IsAlive() const { return m_Health > 0.0f; }
    AttributeManager& Attributes() { return m_Attributes; }
    const AttributeManager& Attributes() const { return m_Attributes; }
    const std::vector<IAgentComponent*>& Components() const { return m_Components; }
    engine::Vector3 TargetPosition() const { return GetTargetPosition(); }

    virtual bool IsCrouching() const { return false; }
    virtual bool IsAlerted() const { return false; }
    virtual bool IsMoving() const { return false; }
    virtual bool IsHidden() const { return false; }
    virtual float MaxHealth() const = 0;
    // Where other agents aim when they look at this one.
    virtual engine::Vector3 GetTargetPosition() const;

    // Each frame: the animator's one-frame parameters are reset, the parts update (last first), then the boosts.
    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    virtual void OnInitialize() {}
    virtual void OnInitialized() {}
    virtual void OnTakeDamage(float /*damage*/) {}
    virtual void OnDespawn() {}
    virtual void OnSpawn(AgentSpawnPoint* /*spawnPoint*/) {}
    // Places the agent at the point, facing its horizontal forward direction.
    virtual void OnRespawn(SpawnPoint* spawnPoint);
    // Guards and bystanders: onto the navmesh at the point, switched on, facing its horizontal forward direction.
    void PlaceOnNavMesh(const SpawnPoint& spawnPoint);
    // Sets the position, then turns to face the horizontal part of `forward` at once; upright whatever it is.
    void SetPositionAndRotation(const engine::Vector3& position, const engine::Vector3& forward);
    engine::SceneObject* RaycastTarget() const { return m_RaycastTarget; }

private:
    engine::SceneObject* m_RaycastTarget = nullptr; // scene data: where others aim; none: the agent's position
    bool m_IsInitialized = false;
    SpawnPoint* m_SpawnPoint = nullptr;
    GameplayDirector* m_GameplayDirector = nullptr;
    engine::NavMeshAgent* m_NavAgent = nullptr;
    const AgentSettings* m_Settings = nullptr;
    engine::AudioSource* m_Audio = nullptr;
    engine::AudioSource* m_AudioEmotes = nullptr;
    engine::Animator* m_Animator = nullptr;
    AnimController m_AnimController;
    float m_Health = 0.0f;
    ComponentEmotes* m_Emotes = nullptr;
    ComponentSpeaker* m_Speaker = nullptr;
    std::vector<IAgentComponent*> m_Components;
    AttributeManager m_Attributes;
};
