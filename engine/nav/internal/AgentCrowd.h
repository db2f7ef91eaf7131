#pragma once
// The Detour crowd that steers the navigation agents of the current navmesh around each other. Its own filters
// never use off-mesh links: agents plan across links themselves and walk up to them.
#include <DetourCrowd.h>

#include <array>

#include "engine/core/Math.h"

namespace engine {

class NavMeshData;

class AgentCrowd {
public:
    static constexpr int MAX_AGENTS = 256;

    explicit AgentCrowd(NavMeshData& data);
    ~AgentCrowd();
    AgentCrowd(const AgentCrowd&) = delete;
    AgentCrowd& operator=(const AgentCrowd&) = delete;

    // -1 when the crowd is full or no navmesh is near.
    int Add(const Vector3& position, float radius, float height, float speed, float acceleration, int areaMask);
    void Remove(int index);
    // `steer`: keep out of the other agents' way (off, it walks its path straight through them).
    void SetParameters(int index, float radius, float height, float speed, float acceleration, int areaMask,
                       bool steer);
    void RequestTarget(int index, uint32_t ref, const Vector3& position);
    void Stop(int index);
    void ResetTarget(int index);
    const dtCrowdAgent& Agent(int index) const { return *m_Crowd->getAgent(index); }
    // Called for each agent before the update: one that stands with no wish to move (stopped, or never sent
    // anywhere since it was placed) would get a still velocity out of the avoidance sampling, so it skips it.
    void PrepareSteering(int index);
    void Update(float dt);

private:
    int FilterFor(int areaMask);
    dtCrowdAgentParams Parameters(float radius, float height, float speed, float acceleration, int areaMask,
                                  bool steer);

    dtCrowd* m_Crowd;
    std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> m_FilterMasks{};
    std::array<bool, MAX_AGENTS> m_Avoids{}; // by agent index: it was asked to steer round the others
    int m_FilterCount = 0;
};

} // namespace engine
