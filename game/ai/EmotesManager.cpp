/*
 * Gives free emote points to ready enemies at a fixed interval, and groups agents whose scenes
 * take place close together. The points are collected once at initialization from the director's
 * waypoints. Assigning one only reserves it; the grouping happens later, when an agent activates
 * its scene.
 */
#include "ai/EmotesManager.h"

#include <limits>

#include "ai/ComponentEmotes.h"
#include "ai/EmotePoint.h"
#include "ai/Enemy.h"
#include "core/ListUtils.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "gameplay/GameplayDirector.h"

REGISTER_COMPONENT(EmotesManager);

EmotesManager::EmotesManager() {
    m_EmotePoints.reserve(CAPACITY);
    m_Group.reserve(8);
}

void EmotesManager::Fields(engine::FieldVisitor& v) {
    Field(v, "ScanInterval", m_ScanInterval);
    Field(v, "NeighborDistance", m_NeighborDistance);
}

void EmotesManager::OnInitialize(GameplayDirector* director) {
    m_EmotePoints.clear();
    for (Waypoint* waypoint : director->Waypoints()) {
        if (auto* point = dynamic_cast<EmotePoint*>(waypoint)) m_EmotePoints.push_back(point);
    }
    m_ScanTime = m_ScanInterval;
}

void EmotesManager::OnUpdate() {
    if (!IsInitialized()) return;
    m_ScanTime -= engine::Time::DeltaTime();
    if (m_ScanTime > 0.0f) return;
    m_ScanTime = m_ScanInterval;
    // The order matters only for ties, since GetClosestPoint replaces its best only with a
    // strictly nearer point.
    ListUtils::Shuffle(m_EmotePoints);
    for (Enemy* enemy : GetGameplayDirector()->Enemies()) {
        ComponentEmotes* emotes = enemy->Emotes();
        if (!emotes || !emotes->IsReady()) continue;
        // This registers the owner at once, so the enemies after this one in the same pass find
        // the point taken.
        if (EmotePoint* point = GetClosestPoint(enemy)) emotes->SetEmotePoint(point);
    }
}

EmotePoint* EmotesManager::GetClosestPoint(const Agent* agent) const {
    EmotePoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (EmotePoint* point : m_EmotePoints) {
        if (!point->IsReady() || !agent->Emotes()->IsValid(point)) continue;
        // Squared distances order the points just as real ones do, without a square root.
        float distance = engine::Math::SqrMagnitude(point->Position() - agent->Position());
        if (distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

void EmotesManager::TryCreateGroupOfNeighbours(const EmotePoint* point, std::vector<Agent*>& neighbours) {
    Agent* maker = point->Owner();
    if (!maker) return;
    for (Waypoint* waypoint : GetGameplayDirector()->Waypoints()) {
        auto* other = dynamic_cast<EmotePoint*>(waypoint);
        if (!other || other == point || !other->Owner()) continue;
        // Measured between the agents, not their points, so an owner still on its way to its point
        // counts by where it is now.
        if (engine::Math::Distance(other->Owner()->Position(), maker->Position()) <= m_NeighborDistance)
            neighbours.push_back(other->Owner());
    }
    // Each member hears of everyone else, the maker included, so each sees when the whole chat is over.
    m_Group.assign(neighbours.begin(), neighbours.end());
    m_Group.push_back(maker);
    for (Agent* agent : neighbours) {
        // The maker must be left out: neighbours is its own list, passed in by Activate, and
        // CreateGroup would clear it during this loop. The others copy what they need, so m_Group
        // can be reused.
        if (agent != maker && agent->Emotes()) agent->Emotes()->CreateGroup(m_Group);
    }
}
