#pragma once
// The benchmarks' warehouse level (60 x 40 m, about 500 colliders) from the navigation fixtures.
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {

// The level for one benchmark; the world is empty again afterwards.
class Warehouse {
public:
    Warehouse() : m_Roots(Assets::Roots()) {
        Assets::SetRoots({MERROWBY_FIXTURES_DIR "/nav"});
        m_Scene = SceneManager::LoadScene("Warehouse");
    }
    ~Warehouse() {
        World::Instance().Reset();
        NavMesh::Instance().Clear();
        Assets::Clear();
        Assets::SetRoots(m_Roots);
    }
    Scene* Get() const { return m_Scene; }
    // Points of the mesh spread over the whole level.
    static std::vector<Vector3> Points(int count, unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> x(0.5f, 59.5f), z(0.5f, 39.5f);
        std::vector<Vector3> points;
        while (int(points.size()) < count) {
            NavMeshHit hit;
            if (NavMesh::SamplePosition({x(random), 0.0f, z(random)}, hit, 1.0f, NavMesh::ALL_AREAS)) {
                points.push_back(hit.Position);
            }
        }
        return points;
    }

private:
    std::vector<std::string> m_Roots;
    Scene* m_Scene;
};

} // namespace engine
