#pragma once
// Incomplete for now: taking only removes it from the level; its kinds, highlights and effects come later.
// An item lying in the level for the player to take.
#include "core/BaseBehaviour.h"

class GameplayDirector;
class IItemSpawnPoint;
class ItemSettings;
class Player;
struct Wish;

class Pickup : public BaseBehaviour {
public:
    void Initialize(const ItemSettings* settings, const Wish* wish);
    const ItemSettings* Settings() const { return m_Settings; }
    const Wish* GetWish() const { return m_Wish; }
    // Put at its spawn point by the spawn manager.
    void Spawn(const IItemSpawnPoint* spawnPoint, GameplayDirector* director);
    const IItemSpawnPoint* SpawnPoint() const { return m_SpawnPoint; }
    GameplayDirector* GetGameplayDirector() const { return m_GameplayDirector; }
    // The player takes it: false when it cannot be taken now.
    bool Take(Player* player);

private:
    const ItemSettings* m_Settings = nullptr;
    const Wish* m_Wish = nullptr;
    const IItemSpawnPoint* m_SpawnPoint = nullptr;
    GameplayDirector* m_GameplayDirector = nullptr;
};
