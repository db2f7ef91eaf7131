#pragma once
// An item lying in the level for the player to take: a wished gift or a tool for the inventory. It glows while the
// player is near and facing it, and once taken it vanishes at once or after its take animation. What taking means
// for the player (inventory, wishes, money) is the player's business.
#include <string>

#include "core/BaseBehaviour.h"
#include "core/IHintItem.h"
#include "world/Highlight.h"

namespace engine {
class Animator;
class AudioClip;
class Template;
} // namespace engine

class Agent;
class GameplayDirector;
class GameplayEffect;
class IItemSpawnPoint;
class ItemSettings;
struct Wish;

class Pickup : public BaseBehaviour, public IHintItem {
public:
    static constexpr float EFFECT_CHECK_TIME = 0.2f; // s between two highlight tests

    void Initialize(const ItemSettings* settings);
    // Spawned for a wish: the wish's item.
    void Initialize(const Wish& wish);
    // Put at its spawn point by the spawn manager.
    void Spawn(const IItemSpawnPoint* spawnPoint, GameplayDirector* director);
    bool CanTake();
    // Taken by `owner`; false, changing nothing, when taken already or refused.
    bool Take(Agent* owner);

    const ItemSettings* Settings() const { return m_Settings; }
    const Wish* GetWish() const { return m_Wish; }
    const IItemSpawnPoint* SpawnPoint() const { return m_SpawnPoint; }
    GameplayDirector* GetGameplayDirector() const { return m_GameplayDirector; }
    const engine::Sprite* FailedIcon() const { return m_FailedIcon; }
    bool IsFinished() const { return m_IsFinished; }
    bool IsHighlighted() const { return m_Highlight.IsOn(); }

    // Listed as a hint after a refused take.
    const engine::Sprite* Icon() const override { return m_FailedIcon; }
    int LabelID() const override { return m_FailedTextID; }
    std::string Label() const override { return {}; }

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    virtual void OnInitailized(const ItemSettings* /*settings*/) {}
    virtual void OnSpawned(const IItemSpawnPoint* /*spawnPoint*/) {}
    virtual bool OnCanTake() { return true; }
    virtual void OnTake(Agent* owner);

    // The take effect at the pickup's position plus `offset`, when there is one.
    void StartTakeEffect(const engine::Vector3& offset);
    void StopHighlight();

private:
    void UpdateHighlight();

    // Set on the template.
    float m_DeactivationDelay = 0.0f; // s; 0 or less: vanishes when taken, else plays "activate" this long
    const engine::Sprite* m_FailedIcon = nullptr;
    int m_FailedTextID = 0;
    const engine::Template* m_TakeEffect = nullptr; // a pooled gameplay effect
    engine::Vector3 m_EffectOffset{0.0f};           // m, of the take effect from the pickup
    const engine::AudioClip* m_PickupSound = nullptr;

    const ItemSettings* m_Settings = nullptr;
    const Wish* m_Wish = nullptr;
    const IItemSpawnPoint* m_SpawnPoint = nullptr;
    float m_EffectRange = 0.0f; // m from the player within which it glows
    Highlight m_Highlight;
    float m_DeactivationTime = 0.0f; // s left of the take delay; 0: none running
    engine::Animator* m_Animator = nullptr;
    bool m_IsFinished = false;
    GameplayDirector* m_GameplayDirector = nullptr;
};
