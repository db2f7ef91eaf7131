#pragma once
// A guard's memory: a short list of facts, oldest first, that age and expire. Sightings and losses are passed to
// the guards nearby; a newer sighting or loss makes everything else it remembers invalid. All guards share one
// pool of facts, so perceiving allocates nothing once the pool has grown; the pool is emptied back at the end of a
// level, so no fact outlives it.
#include <cstddef>
#include <memory>
#include <vector>

#include "ai/Fact.h"

class Agent;
class GameplayDirector;
class IAIEntity;

class FactsManager {
public:
    static constexpr size_t MEMORY_CAPACITY = 32;
    static constexpr size_t POOL_CAPACITY = 128;
    static constexpr int POOL_REFILL = 8; // facts made at once when the pool is empty

    explicit FactsManager(IAIEntity* entity);
    ~FactsManager();
    FactsManager(const FactsManager&) = delete;
    FactsManager& operator=(const FactsManager&) = delete;

    // A reset scratch fact to fill and hand to AddFact, which copies it and gives it back to the pool.
    static Fact& GetEmptyFact();
    // Stores a copy; with `sendToOthers` also gives the fact to the guards within its MaxDistance of its sender.
    void AddFact(Fact& fact, bool sendToOthers);
    // The newest valid fact of that type, or none.
    Fact* GetFact(EFactType type) const;
    // The newest valid fact not inspected yet, or none.
    Fact* GetLastFactToInspect() const;
    // Ages the facts; expired ones go back to the pool.
    void Update(float deltaTime);
    // Forgets everything (a respawn).
    void Clean();
    const std::vector<Fact*>& Facts() const { return m_Facts; }

    // The end of a level: every fact handed out goes back to the pool, reset.
    static void ResetPool();
    static size_t FreeFactCount() { return s_FactCache.size(); }
    static size_t UsedFactCount() { return s_FactUsed.size(); }

private:
    void ReceiveFact(const Fact& received);
    void SendFact(const Fact& fact);
    static Fact* GetCachedFact();
    static void ReturnFact(Fact* fact);

    IAIEntity* m_AIEntity = nullptr;
    Agent* m_Owner = nullptr;
    GameplayDirector* m_Director = nullptr;
    std::vector<Fact*> m_Facts; // oldest first; a refreshed fact keeps its place

    // Constant-initialized, so they outlive every guard that may still give facts back while the game exits.
    static inline std::vector<std::unique_ptr<Fact[]>> s_Blocks; // the pool's facts, POOL_REFILL per block
    static inline std::vector<Fact*> s_FactCache;                // free facts
    static inline std::vector<Fact*> s_FactUsed;                 // handed out: in memories, or scratch
};
