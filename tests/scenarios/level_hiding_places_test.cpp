// The hiding places of Merrowby: from every stop of the guards' rounds a short run over the navmesh reaches one,
// and the solid ones (wardrobes, lockers, cupboards) leave every gift's place and every door reachable from the
// player's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "ai/PatrolWaypoint.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/OffMeshLink.h"
#include "gameplay/BaseItemSpawnPoint.h"
#include "gameplay/PlayerSpawnPoint.h"
#include "support/LevelFixture.h"
#include "world/HidingInteractiveObject.h"
#include "world/HidingPlace.h"

namespace {

constexpr float HIDING_RUN = 12.0f; // m: the longest run from a guard's stop to the nearest hiding place
constexpr float REACH = 0.5f;       // m: how near a walk must end to its target to count as there
constexpr float FRONT = 0.9f;       // m: where the player stands to open a wardrobe, in front of its doors

class LevelHidingPlacesTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        StartLevel(EDifficulty::Hard, true);
        for (SpawnPoint* point : m_Director->SpawnPoints()) {
            if (auto* player = dynamic_cast<PlayerSpawnPoint*>(point); player && player->Attempt().IsInRange(1))
                m_Start = player->Position();
        }
    }
    template <class T> std::vector<T*> Find() const {
        std::vector<T*> found;
        engine::World::Instance().FindScene("Merrowby")->FindComponents(found, true);
        return found;
    }
    // Where the player goes to hide: into a hedge or corner, or up to a wardrobe's doors. The movable box is left
    // out, as it may stand anywhere.
    std::vector<engine::Vector3> HidingSpots() const {
        std::vector<engine::Vector3> spots;
        for (const HidingPlace* place : Find<HidingPlace>())
            spots.push_back(place->GetTransform().Position());
        for (const HidingInteractiveObject* wardrobe : Find<HidingInteractiveObject>())
            spots.push_back(wardrobe->GetTransform().Position() + wardrobe->GetTransform().Forward() * FRONT);
        return spots;
    }
    // The length of the walk from `from` to `to` over the navmesh, or infinity where no whole walk gets there.
    float WalkLength(const engine::Vector3& from, const engine::Vector3& to) {
        constexpr float NONE = std::numeric_limits<float>::infinity();
        if (!engine::NavMesh::CalculatePath(from, to, engine::NavMesh::ALL_AREAS, m_Path)) return NONE;
        if (m_Path.Status() != engine::ENavMeshPathStatus::Complete) return NONE;
        std::span<const engine::Vector3> corners = m_Path.Corners();
        if (corners.empty() || engine::Math::Distance(corners.back(), to) > REACH) return NONE;
        float length = 0.0f;
        for (size_t i = 1; i < corners.size(); ++i)
            length += engine::Math::Distance(corners[i - 1], corners[i]);
        return length;
    }

    engine::Vector3 m_Start{0.0f};
    engine::NavMeshPath m_Path;
};

TEST_F(LevelHidingPlacesTest, EveryPatrolStopHasAHidingPlaceAShortRunAway) {
    const std::vector<engine::Vector3> spots = HidingSpots();
    EXPECT_GE(spots.size(), 18u);
    const std::vector<PatrolWaypoint*> stops = Find<PatrolWaypoint>();
    ASSERT_GE(stops.size(), 29u);
    for (const PatrolWaypoint* stop : stops) {
        float nearest = std::numeric_limits<float>::infinity();
        for (const engine::Vector3& spot : spots)
            nearest = std::min(nearest, WalkLength(stop->Position(), spot));
        EXPECT_LE(nearest, HIDING_RUN) << stop->GetObject()->Name();
    }
}

TEST_F(LevelHidingPlacesTest, EveryHidingPlaceGiftPlaceAndDoorIsReachableFromTheStart) {
    for (const engine::Vector3& spot : HidingSpots())
        EXPECT_LT(WalkLength(m_Start, spot), std::numeric_limits<float>::infinity()) << spot.x << ", " << spot.z;
    const std::vector<BaseItemSpawnPoint*> places = Find<BaseItemSpawnPoint>();
    ASSERT_GE(places.size(), 50u);
    for (const BaseItemSpawnPoint* place : places) {
        EXPECT_LT(WalkLength(m_Start, place->Position()), std::numeric_limits<float>::infinity())
            << place->GetObject()->Path();
    }
    // Both sides of every door: the ends of the guards' link through it.
    const std::vector<engine::OffMeshLink*> doors = Find<engine::OffMeshLink>();
    ASSERT_GE(doors.size(), 10u);
    for (const engine::OffMeshLink* door : doors) {
        SCOPED_TRACE(door->GetObject()->Path());
        EXPECT_LT(WalkLength(m_Start, door->StartPosition()), std::numeric_limits<float>::infinity());
        EXPECT_LT(WalkLength(m_Start, door->EndPosition()), std::numeric_limits<float>::infinity());
    }
}

} // namespace
