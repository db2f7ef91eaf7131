#pragma once
// A snare on the floor: it lies for a while after being placed, and a player stepping in without being hidden is
// caught in it. It makes a noise that brings the guards, and the HUD shows the control the player holds to get free,
// which takes the trap away.
#include <functional>
#include <string>

#include "core/BaseBehaviour.h"
#include "core/ICacheableObject.h"
#include "gameplay/IGameplayObject.h"
#include "world/IAttractiveObject.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
} // namespace engine

class Player;

class Trap : public BaseBehaviour, public IGameplayObject, public ICacheableObject, public IAttractiveObject {
public:
    static constexpr float DEFAULT_DURATION = 30.0f;       // s
    static constexpr float DEFAULT_DISARM_DURATION = 3.0f; // s

    struct Sounds {
        const engine::AudioClip* Spawned = nullptr;
        const engine::AudioClip* Triggered = nullptr;
        const engine::AudioClip* Despawned = nullptr;
        void Fields(engine::FieldVisitor& v);
    };

    // Called after the trap despawned, with it.
    std::function<void(Trap*)> Despawned;

    Player* Victim() const { return m_Player; }
    float DisarmDuration() const { return m_DisarmDuration; }
    bool IsActive() const { return IsActiveAndEnabled(); }
    float EndTime() const { return m_EndTime; }

    // Placed: counts down its time from now, switched on.
    void Spawn();
    void Despawn();
    // With its despawn sound.
    void Deactivate();
    void ReturnToCache();

    bool IsInitialized() const override { return m_IsInitialized; }
    GameplayDirector* GetGameplayDirector() const override { return m_Drirector; }
    void Initialize(GameplayDirector* director) override;
    void Deinitialize() override {}
    void Reset() override {}

    const std::string& ID() const override { return m_TrapID; }
    void SetReturnToCache(ReturnCallback returnToCache) override { m_ReturnToCache = std::move(returnToCache); }

    engine::Vector3 Position() const override { return BaseBehaviour::Position(); }
    void Inspect(Agent* /*agent*/) override {}

    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void PlaySound(const engine::AudioClip* clip);

    // Set on the template.
    float m_Duration = DEFAULT_DURATION;              // s it stays after being placed
    float m_DisarmDuration = DEFAULT_DISARM_DURATION; // s the player holds the escape control
    Sounds m_Sounds;
    std::string m_TrapID = "trap"; // the pool's key; the template's object has the same name

    float m_EndTime = 0.0f; // scene time it leaves by itself
    Player* m_Player = nullptr;
    GameplayDirector* m_Drirector = nullptr;
    ReturnCallback m_ReturnToCache;
    engine::AudioSource* m_AudioSource = nullptr;
    engine::Animator* m_Animator = nullptr;
    bool m_IsInitialized = false;
};
