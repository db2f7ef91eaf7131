#pragma once
// Hands the level's free emote points to guards that are ready for a scene, the nearest point first, and brings
// guards whose points lie close together into one chat.
#include <cstddef>
#include <vector>

#include "gameplay/GameplayManager.h"

class Agent;
class EmotePoint;

class EmotesManager : public GameplayManager {
public:
    static constexpr size_t CAPACITY = 32; // emote points of a level; more only grows the list

    EmotesManager();

    // Appends the holders of the other points standing within the neighbour distance of `point`'s holder, and
    // makes them a chat group with that holder.
    void TryCreateGroupOfNeighbours(const EmotePoint* point, std::vector<Agent*>& neighbours);
    const std::vector<EmotePoint*>& EmotePoints() const { return m_EmotePoints; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize(GameplayDirector* director) override;
    void OnUpdate() override;

private:
    EmotePoint* GetClosestPoint(const Agent* agent) const;

    float m_ScanInterval = 1.0f;     // s between handing out points, > 0
    float m_NeighborDistance = 3.0f; // m between holders that chat
    std::vector<EmotePoint*> m_EmotePoints;
    std::vector<Agent*> m_Group; // the group handed to each member: the neighbours and the one who made it
    float m_ScanTime = 0.0f;     // s to the next hand-out
};
