#include "world/Pickup.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/IItemSpawnPoint.h"

REGISTER_COMPONENT(Pickup);

void Pickup::Initialize(const ItemSettings* settings, const Wish* wish) {
    m_Settings = settings;
    m_Wish = wish;
}

void Pickup::Spawn(const IItemSpawnPoint* spawnPoint, GameplayDirector* director) {
    m_SpawnPoint = spawnPoint;
    m_GameplayDirector = director;
    if (spawnPoint) SetPosition(spawnPoint->Position());
}

bool Pickup::Take(Player* /*player*/) {
    if (!GetObject()->ActiveInHierarchy()) return false;
    GetObject()->SetActive(false);
    return true;
}
