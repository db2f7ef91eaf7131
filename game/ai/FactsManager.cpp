/*
 * Keeps each guard's memory on top of one pool shared by all of them. A new fact is filled in a
 * scratch slot, copied into the guard's own list and, if asked, offered to guards near the sender;
 * then the slot goes back. Queries walk the list from its end, and Update returns what has run
 * out. A fact is reset whenever it moves between the free and the used list.
 */
#include "ai/FactsManager.h"

#include <algorithm>

#include "ai/Agent.h"
#include "ai/Enemy.h"
#include "ai/IAIEntity.h"
#include "engine/core/Math.h"
#include "gameplay/GameplayDirector.h"

FactsManager::FactsManager(IAIEntity* entity)
    : m_AIEntity(entity), m_Owner(entity ? entity->Owner() : nullptr),
      m_Director(m_Owner ? m_Owner->GetGameplayDirector() : nullptr) {
    m_Facts.reserve(MEMORY_CAPACITY);
}

FactsManager::~FactsManager() {
    Clean();
}

Fact* FactsManager::GetCachedFact() {
    if (s_FactCache.empty()) {
        if (s_FactCache.capacity() < POOL_CAPACITY) {
            s_FactCache.reserve(POOL_CAPACITY);
            s_FactUsed.reserve(POOL_CAPACITY);
        }
        // Each block is its own heap array, so pointers into it stay good when s_Blocks grows.
        s_Blocks.push_back(std::make_unique<Fact[]>(POOL_REFILL));
        for (int i = 0; i < POOL_REFILL; ++i)
            s_FactCache.push_back(&s_Blocks.back()[i]);
    }
    Fact* fact = s_FactCache.back();
    s_FactCache.pop_back();
    s_FactUsed.push_back(fact);
    fact->Reset();
    return fact;
}

void FactsManager::ReturnFact(Fact* fact) {
    auto used = std::find(s_FactUsed.begin(), s_FactUsed.end(), fact);
    if (used == s_FactUsed.end()) return; // already back (the level's end came first)
    *used = s_FactUsed.back();
    s_FactUsed.pop_back();
    // Reset on the way back too, so FactRefs to it go stale now and not at its next use.
    fact->Reset();
    s_FactCache.push_back(fact);
}

void FactsManager::ResetPool() {
    while (!s_FactUsed.empty())
        ReturnFact(s_FactUsed.back());
}

Fact& FactsManager::GetEmptyFact() {
    Fact* fact = GetCachedFact();
    fact->m_IsScratch = true;
    return *fact;
}

void FactsManager::AddFact(Fact& fact, bool sendToOthers) {
    ReceiveFact(fact);
    if (sendToOthers) SendFact(fact);
    // Last, since SendFact still reads it; the caller must not touch the scratch fact afterwards.
    if (fact.m_IsScratch) ReturnFact(&fact);
}

void FactsManager::ReceiveFact(const Fact& received) {
    // The sender counts in the match, so the same agent seen by two guards makes two facts.
    auto same = std::find_if(m_Facts.begin(), m_Facts.end(), [&](const Fact* f) { return f->IsSameType(received); });
    if (same != m_Facts.end()) {
        (*same)->Update(received);
    } else {
        Fact* stored = GetCachedFact();
        stored->Update(received);
        m_Facts.push_back(stored);
    }
    if (received.Type == EFactType::TargetObject) return;
    // A sighting or a loss is what counts now: the rest is old news.
    for (Fact* f : m_Facts) {
        if (!f->IsSameType(received)) f->IsValid = false;
    }
}

// Receivers store it without passing it on, so a fact travels one step; with a MaxDistance of 10,
// a guard exactly 10 m from the sender still gets it.
void FactsManager::SendFact(const Fact& fact) {
    if (!m_Director || !fact.Sender || !fact.Sender->Owner()) return;
    engine::Vector3 origin = fact.Sender->Owner()->Position();
    for (Enemy* enemy : m_Director->Enemies()) {
        if (enemy == fact.Sender->Owner() || !enemy->Facts()) continue;
        if (engine::Math::Distance(origin, enemy->Position()) <= fact.MaxDistance) enemy->Facts()->ReceiveFact(fact);
    }
}

Fact* FactsManager::GetFact(EFactType type) const {
    for (size_t i = m_Facts.size(); i-- > 0;) {
        if (m_Facts[i]->IsValid && m_Facts[i]->Type == type) return m_Facts[i];
    }
    return nullptr;
}

Fact* FactsManager::GetLastFactToInspect() const {
    for (size_t i = m_Facts.size(); i-- > 0;) {
        if (m_Facts[i]->IsValid && !m_Facts[i]->IsInspected) return m_Facts[i];
    }
    return nullptr;
}

void FactsManager::Update(float deltaTime) {
    // From the end, so erasing index i does not skip a fact.
    for (size_t i = m_Facts.size(); i-- > 0;) {
        Fact* f = m_Facts[i];
        f->Lifetime -= deltaTime;
        if (f->Lifetime <= 0.0f) {
            m_Facts.erase(m_Facts.begin() + std::ptrdiff_t(i));
            ReturnFact(f);
        }
    }
}

void FactsManager::Clean() {
    for (Fact* f : m_Facts)
        ReturnFact(f);
    m_Facts.clear();
}
