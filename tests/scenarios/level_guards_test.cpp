// The guards of Merrowby on each difficulty: as many as the difficulty's card promises, each at a spawn point of its
// own, a harder difficulty keeping the easier one's guards, and the store, the factory and the square watched from
// Easy on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ai/Enemy.h"
#include "ai/PatrolWaypoint.h"
#include "core/GameSettings.h"
#include "gameplay/EnemySpawnPoint.h"
#include "support/LevelFixture.h"

namespace {

class LevelGuardsTest : public LevelTest {
protected:
    // The names of the spawn points the running game placed its guards at.
    std::set<std::string> GuardPoints() const {
        std::set<std::string> names;
        for (Enemy* guard : m_Director->Enemies())
            if (guard->GetSpawnPoint()) names.insert(guard->GetSpawnPoint()->GetObject()->Name());
        return names;
    }
    // Whether a guard of the running game has a stop of its route inside the box from `min` to `max` (x and z, m).
    bool Watched(float minX, float minZ, float maxX, float maxZ) const {
        for (Enemy* guard : m_Director->Enemies()) {
            const auto* point = dynamic_cast<const EnemySpawnPoint*>(guard->GetSpawnPoint());
            if (!point) continue;
            for (const PatrolWaypoint* stop : point->PatrolWaypoints()) {
                engine::Vector3 p = stop->Position();
                if (p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ) return true;
            }
        }
        return false;
    }
};

TEST_F(LevelGuardsTest, EachDifficultyHasAsManyGuardsAsItsCardPromises) {
    const EDifficulty difficulties[] = {EDifficulty::Practice, EDifficulty::Easy, EDifficulty::Normal,
                                        EDifficulty::Hard};
    std::set<std::string> easier;
    for (EDifficulty difficulty : difficulties) {
        SCOPED_TRACE(int(difficulty));
        StartLevel(difficulty);
        ASSERT_NE(m_Director->Difficulty(), nullptr);
        EXPECT_EQ(m_Director->Difficulty()->Type, difficulty);
        const std::set<std::string> points = GuardPoints();
        EXPECT_EQ(int(m_Director->Enemies().size()), m_Director->Difficulty()->NumberOfRobots);
        EXPECT_EQ(points.size(), m_Director->Enemies().size()) << "one guard per spawn point";
        for (const std::string& name : easier)
            EXPECT_EQ(points.count(name), 1u) << name << " stays on a harder difficulty";
        if (difficulty == EDifficulty::Easy) {
            EXPECT_TRUE(Watched(-33, -24, -17, 16)) << "the department store";
            EXPECT_TRUE(Watched(17, -24, 33, 16)) << "the toy factory";
            EXPECT_TRUE(Watched(-14, -2, 14, 20)) << "the square";
        }
        if (difficulty == EDifficulty::Hard) {
            EXPECT_TRUE(Watched(-12, 23, 12, 34)) << "the casino";
            EXPECT_TRUE(Watched(-5, -28, 5, -2)) << "the street";
        }
        easier = points;
        TearDown();
        SetUp();
    }
}

} // namespace
