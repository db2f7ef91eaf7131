/*
 * Runs the agents of one navmesh through a Detour crowd, each known by the index Add returned
 * until Remove frees it. Parameters turns an agent's sizes and area mask into Detour's form, with
 * FilterFor mapping the mask to one of the crowd's shared filter slots. m_Avoids keeps what the
 * caller asked for, since PrepareSteering switches the avoidance flag itself on and off before an
 * Update.
 */
#include "engine/nav/internal/AgentCrowd.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/internal/NavMeshData.h"

namespace engine {

namespace {
constexpr float MAX_AGENT_RADIUS = 1.0f; // m
constexpr float SEPARATION = 2.0f;
} // namespace

AgentCrowd::AgentCrowd(NavMeshData& data) : m_Crowd(dtAllocCrowd()) {
    // Detour sizes its neighbour grid and its search box for placing agents from this radius. A
    // mesh radius of 0.5 gives 1 m, one of 0.8 gives 1.6 m.
    float maxRadius = std::max(MAX_AGENT_RADIUS, data.Settings().AgentRadius * 2.0f);
    m_Crowd->init(MAX_AGENTS, maxRadius, &data.Mesh());
    // Cheap avoidance: enough for a handful of guards in a corridor.
    dtObstacleAvoidanceParams avoidance = *m_Crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    m_Crowd->setObstacleAvoidanceParams(0, &avoidance);
    // Takes slot 0 for all areas while the table is empty; FilterFor falls back on that slot when
    // the table is full.
    FilterFor(-1);
}

AgentCrowd::~AgentCrowd() {
    dtFreeCrowd(m_Crowd);
}

int AgentCrowd::FilterFor(int areaMask) {
    // Agents with the same mask share a slot, and slots are never given back.
    for (int i = 0; i < m_FilterCount; ++i) {
        if (m_FilterMasks[size_t(i)] == areaMask) return i;
    }
    if (m_FilterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Log::Warning("Navigation: more than 16 different area masks; agents with the others walk all areas");
        return 0;
    }
    dtQueryFilter* filter = m_Crowd->getEditableFilter(m_FilterCount);
    filter->setIncludeFlags((unsigned short)(unsigned(areaMask) & NAV_AREA_FLAGS));
    // An open link polygon carries its area bit too and would pass the include test; exclusion
    // wins over it.
    filter->setExcludeFlags(NAV_LINK_FLAG);
    m_FilterMasks[size_t(m_FilterCount)] = areaMask;
    return m_FilterCount++;
}

dtCrowdAgentParams AgentCrowd::Parameters(float radius, float height, float speed, float acceleration, int areaMask,
                                          bool steer) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = speed;
    p.collisionQueryRange = radius * 12.0f;
    p.pathOptimizationRange = radius * 30.0f;
    p.separationWeight = SEPARATION;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (steer) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = (unsigned char)FilterFor(areaMask);
    return p;
}

int AgentCrowd::Add(const Vector3& position, float radius, float height, float speed, float acceleration,
                    int areaMask) {
    dtCrowdAgentParams p = Parameters(radius, height, speed, acceleration, areaMask, true);
    int index = m_Crowd->addAgent(&position.x, &p);
    // Detour still hands out an index when it finds no polygon near the position, so the slot is
    // given back here.
    if (index >= 0 && m_Crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        m_Crowd->removeAgent(index);
        return -1;
    }
    if (index >= 0) m_Avoids[size_t(index)] = true;
    return index;
}

void AgentCrowd::Remove(int index) {
    m_Crowd->removeAgent(index);
}

void AgentCrowd::SetParameters(int index, float radius, float height, float speed, float acceleration, int areaMask,
                               bool steer) {
    dtCrowdAgentParams p = Parameters(radius, height, speed, acceleration, areaMask, steer);
    // This sets the avoidance flag from `steer` alone, even for an agent standing still; the next
    // PrepareSteering clears it again.
    m_Crowd->updateAgentParameters(index, &p);
    m_Avoids[size_t(index)] = steer;
}

void AgentCrowd::PrepareSteering(int index) {
    const dtCrowdAgent& a = *m_Crowd->getAgent(index);
    auto zero = [](const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; };
    // With no desired speed every sample the avoidance tries is the still velocity it would be given anyway.
    bool still = (a.targetState == DT_CROWDAGENT_TARGET_VELOCITY && zero(a.targetPos)) ||
                 (a.targetState == DT_CROWDAGENT_TARGET_NONE && a.desiredSpeed == 0.0f && zero(a.dvel));
    bool avoids = m_Avoids[size_t(index)] && !still;
    if (avoids == ((a.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0)) return;
    dtCrowdAgentParams p = a.params;
    // Separation stays as it was; just the avoidance bit changes.
    p.updateFlags = (unsigned char)(avoids ? p.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE
                                           : p.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE);
    m_Crowd->updateAgentParameters(index, &p);
}

void AgentCrowd::RequestTarget(int index, uint32_t ref, const Vector3& position) {
    m_Crowd->requestMoveTarget(index, ref, &position.x);
}

void AgentCrowd::Stop(int index) {
    // A zero velocity, not a reset: it leaves the agent in the velocity state with a zero target,
    // the first case PrepareSteering counts as still.
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    m_Crowd->requestMoveVelocity(index, zero);
}

void AgentCrowd::ResetTarget(int index) {
    m_Crowd->resetMoveTarget(index);
}

void AgentCrowd::Update(float dt) {
    m_Crowd->update(dt, nullptr);
}

} // namespace engine
