#pragma once
// Keeps the pool of traps and puts them in the level. Nothing in a game places traps yet: the pool and the traps'
// behaviour are ready for whatever part of the game lays them.
#include <memory>
#include <string>
#include <vector>

#include "core/Cache.h"
#include "gameplay/GameplayManager.h"

namespace engine {
class Template;
}

class Trap;

class TrapsManager : public GameplayManager {
public:
    static constexpr int CACHE_INCREMENT = 3;

    // A trap of the first template placed here, or none without templates.
    Trap* SpawnTrap(const engine::Vector3& position);
    // Every placed trap, last placed first.
    void DespawnAll();
    Trap* GetTrap();
    Trap* GetTrap(const std::string& trapID);
    const std::vector<Trap*>& SpawnedTraps() const { return m_SpawnedTraps; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize(GameplayDirector* director) override;

private:
    ICacheableObject* CreateItem(const std::string& id);
    void OnDespawned(Trap* trap);

    std::vector<const engine::Template*> m_Templates; // scene data; a template's object is named as its trap id
    std::unique_ptr<Cache> m_Cache;
    std::vector<Trap*> m_SpawnedTraps;
};
