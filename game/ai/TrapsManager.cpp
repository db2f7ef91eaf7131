/*
 * Hands out traps from a cache keyed by template name and tracks the placed ones. The cache is
 * given CreateItem to build a trap from its template; spawning positions the trap, hooks its
 * despawn callback and lists it. Despawning fires that callback, which takes the trap off the list
 * again.
 */
#include "ai/TrapsManager.h"

#include <algorithm>

#include "ai/Trap.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

REGISTER_COMPONENT(TrapsManager);

void TrapsManager::Fields(engine::FieldVisitor& v) {
    GameplayManager::Fields(v);
    Field(v, "Templates", m_Templates);
}

void TrapsManager::OnInitialize(GameplayDirector* /*director*/) {
    m_Cache = std::make_unique<Cache>([this](const std::string& id) { return CreateItem(id); }, CACHE_INCREMENT);
    for (const engine::Template* t : m_Templates) {
        if (!t) continue;
        // Taking a trap of each template and giving it straight back has the cache deal with that
        // template before play needs it.
        if (Trap* trap = GetTrap(t->Name())) trap->ReturnToCache();
    }
}

ICacheableObject* TrapsManager::CreateItem(const std::string& id) {
    auto it = std::find_if(m_Templates.begin(), m_Templates.end(),
                           [&id](const engine::Template* t) { return t && t->Name() == id; });
    if (it == m_Templates.end()) return nullptr;
    engine::SceneObject* object = (*it)->Instantiate(GetObject());
    Trap* trap = object ? object->GetComponent<Trap>() : nullptr;
    if (!trap) return nullptr;
    trap->Initialize(GetGameplayDirector());
    object->SetActive(false);
    return trap;
}

Trap* TrapsManager::GetTrap() {
    if (m_Templates.empty() || !m_Templates.front()) return nullptr;
    return GetTrap(m_Templates.front()->Name());
}

Trap* TrapsManager::GetTrap(const std::string& trapID) {
    return m_Cache ? m_Cache->Get<Trap>(trapID) : nullptr;
}

Trap* TrapsManager::SpawnTrap(const engine::Vector3& position) {
    Trap* trap = GetTrap();
    if (!trap) return nullptr;
    // Position and callback are in place before Spawn switches the trap on.
    trap->SetPosition(position);
    trap->Despawned = [this](Trap* t) { OnDespawned(t); };
    trap->Spawn();
    m_SpawnedTraps.push_back(trap);
    return trap;
}

void TrapsManager::OnDespawned(Trap* trap) {
    auto it = std::find(m_SpawnedTraps.begin(), m_SpawnedTraps.end(), trap);
    if (it != m_SpawnedTraps.end()) m_SpawnedTraps.erase(it);
    // A pooled trap must not keep calling this manager. Trap::Despawn runs a copy of the callback,
    // so clearing the member here does not destroy the function being executed.
    trap->Despawned = nullptr;
}

void TrapsManager::DespawnAll() {
    // Walks a copy because each Despawn erases its trap from m_SpawnedTraps through the callback.
    std::vector<Trap*> traps = m_SpawnedTraps;
    for (size_t i = traps.size(); i-- > 0;)
        traps[i]->Despawn();
}
