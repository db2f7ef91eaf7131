/*
 * Plans a way over the current navmesh, hands the crowd one leg of it at a time and keeps the
 * object in step with the crowd's agent. A leg ends at the target or at the start of the first
 * link on the way. BeforeCrowd places the agent if needed, replans and sets the braking speed;
 * AfterCrowd copies the position back, watches for stalls and detects links and arrival. While
 * crossing a link the agent is out of the crowd, with m_CrowdIndex at -1 and m_OnLink set, until
 * CompleteOffMeshLink puts it back and plans the rest.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/internal/AgentCrowd.h"
#include "engine/nav/internal/NavMeshData.h"
#include "engine/scene/Place.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(NavMeshAgent);

namespace {
constexpr float DESTINATION_EPSILON = 1e-3f; // m: a destination this near the last one is the same
constexpr float ARRIVE_DISTANCE = 0.05f;     // m: the agent has arrived this near its destination
constexpr float LINK_ARRIVE_DISTANCE = 0.2f; // m: how near the start of a link the agent steps onto it
// An agent the others keep from the start of its link (they crowd round it) steps onto the link from a little
// further once it has stood there a while.
constexpr float LINK_CROWDED_DISTANCE = 1.0f; // m
constexpr float LINK_CROWDED_TIME = 0.5f;     // s
constexpr float STANDING_SPEED = 0.1f;        // m/s
// Agents meeting head-on in a narrow way can hold each other still for good, or sway on the spot as each steers
// round the other: one that has not got farther than STALL_DISTANCE for that long on its way walks on for a moment
// without steering round the others.
constexpr float STALL_TIME = 2.0f;         // s
constexpr float STALL_DISTANCE = 0.3f;     // m
constexpr float PUSH_TIME = 1.0f;          // s
constexpr float TURN_SPEED = 0.1f;         // m/s: slower agents keep their heading
constexpr float MIN_BRAKING_SPEED = 0.05f; // m/s

Vector3 FromFloats(const float* v) {
    return Vector3(v[0], v[1], v[2]);
}
} // namespace

void NavMeshAgent::Fields(FieldVisitor& v) {
    Field(v, "Speed", m_Speed);
    Field(v, "Acceleration", m_Acceleration);
    Field(v, "AngularSpeed", m_AngularSpeed);
    Field(v, "StoppingDistance", m_StoppingDistance);
    Field(v, "Radius", m_Radius);
    Field(v, "Height", m_Height);
    Field(v, "AreaMask", m_AreaMask);
}

void NavMeshAgent::OnEnable() {
    // Placement waits for EnsurePlaced, since there may be no navmesh yet when the agent is
    // enabled.
    NavMesh::Instance().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    LeaveCrowd();
    NavMesh::Instance().RemoveAgent(*this);
    m_HasPath = false;
    m_PathStatus = ENavMeshPathStatus::Invalid;
    m_OnLink = false;
    m_LinkData = OffMeshLinkData{};
    m_LegLink = -1;
}

float NavMeshAgent::AgentRadius() const {
    const NavMeshData* data = NavMesh::Instance().Current();
    return m_Radius > 0.0f ? m_Radius : data ? data->Settings().AgentRadius : 0.5f;
}

float NavMeshAgent::AgentHeight() const {
    const NavMeshData* data = NavMesh::Instance().Current();
    return m_Height > 0.0f ? m_Height : data ? data->Settings().AgentHeight : 2.0f;
}

// ---- Placement --------------------------------------------------------------------------------------------------

void NavMeshAgent::LeaveCrowd() {
    if (m_CrowdIndex >= 0 && NavMesh::Instance().Crowd()) NavMesh::Instance().Crowd()->Remove(m_CrowdIndex);
    m_CrowdIndex = -1;
}

bool NavMeshAgent::EnsurePlaced() {
    NavMesh& nav = NavMesh::Instance();
    if (!nav.Crowd()) return false;
    // An agent on a link counts as placed though it is out of the crowd. A new generation outdates
    // both cases, and the crossing is dropped below because its ends belong to the old navmesh.
    if (m_Generation == nav.Generation() && (m_CrowdIndex >= 0 || m_OnLink)) return true;
    m_OnLink = false;
    m_LinkData = OffMeshLinkData{};
    return PlaceAt(GetTransform().Position());
}

bool NavMeshAgent::PlaceAt(const Vector3& position) {
    NavMesh& nav = NavMesh::Instance();
    AgentCrowd* crowd = nav.Crowd();
    if (!crowd || !Math::IsFinite(position)) return false;
    LeaveCrowd();
    dtPolyRef ref;
    Vector3 nearest;
    if (nav.Current()->Nearest(position, NAV_END_EXTENTS, NavMeshData::Filter(m_AreaMask), ref, nearest)) {
        m_CrowdIndex = crowd->Add(nearest, AgentRadius(), AgentHeight(), m_Speed, m_Acceleration, m_AreaMask);
    }
    // LeaveCrowd has set the index to -1, so a search that finds nothing ends here. BeforeCrowd
    // tries again frame after frame, and m_Warned keeps that to one log line until a placement
    // succeeds.
    if (m_CrowdIndex < 0) {
        if (!m_Warned) Log::Warning(PlaceOf(*GetObject()) + ", NavMeshAgent: not on the navmesh; it cannot walk");
        m_Warned = true;
        return false;
    }
    m_Warned = false;
    m_Generation = nav.Generation();
    m_Arrived = false;
    Transform& t = GetTransform();
    if (m_UpdatePosition && t.Position() != nearest) t.SetPosition(nearest);
    // Remembers the version after the agent's own write, so that BeforeCrowd can tell a move made
    // by other code from this one.
    m_WrittenVersion = t.Version();
    return true;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    m_OnLink = false;
    m_LinkData = OffMeshLinkData{};
    ResetPath();
    return PlaceAt(position);
}

bool NavMeshAgent::IsOnNavMesh() const {
    NavMesh& nav = NavMesh::Instance();
    return nav.Crowd() && m_Generation == nav.Generation() && (m_CrowdIndex >= 0 || m_OnLink);
}

// ---- Paths ------------------------------------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!Math::IsFinite(target) || !EnsurePlaced()) {
        if (!m_Warned)
            Log::Warning(PlaceOf(*GetObject()) + ", NavMeshAgent: a destination for an agent off the navmesh");
        m_Warned = true;
        return false;
    }
    if (m_HasPath && Math::Distance(target, m_Destination) < DESTINATION_EPSILON) return true;
    NavMeshData& data = *NavMesh::Instance().Current();
    dtPolyRef ref;
    Vector3 nearest;
    // A target off the mesh returns before anything is changed, so the agent keeps walking to its
    // earlier destination.
    if (!data.Nearest(target, NAV_END_EXTENTS, NavMeshData::Filter(m_AreaMask), ref, nearest)) return false;
    // The same polygon on a straight way: the crowd just gets the new point.
    bool samePolygon =
        m_HasPath && !m_OnLink && ref == m_TargetRef && m_LegLink < 0 && m_PathStatus == ENavMeshPathStatus::Complete;
    m_Destination = target;
    m_Target = nearest;
    m_TargetRef = ref;
    m_HasPath = true;
    if (m_OnLink) return true; // planned from the link's end once the crossing is complete
    if (samePolygon) {
        m_LegRef = ref;
        m_LegEnd = nearest;
        m_Arrived = false;
        RequestLeg();
        return true;
    }
    return Plan();
}

bool NavMeshAgent::Plan() {
    NavMesh& nav = NavMesh::Instance();
    NavMeshData* data = nav.Current();
    m_LegLink = -1;
    m_Arrived = false;
    if (!data || m_CrowdIndex < 0) return false;
    const dtCrowdAgent& a = nav.Crowd()->Agent(m_CrowdIndex);
    bool partial = false;
    int count = data->FindPath(a.corridor.getFirstPoly(), m_TargetRef, FromFloats(a.npos), m_Target,
                               NavMeshData::Filter(m_AreaMask), partial);
    // Nothing connects: the path is dropped and the crowd's target with it, otherwise the agent
    // would walk on along its old leg.
    if (count == 0) {
        m_HasPath = false;
        m_PathStatus = ENavMeshPathStatus::Invalid;
        nav.Crowd()->ResetTarget(m_CrowdIndex);
        return false;
    }
    m_PathStatus = partial ? ENavMeshPathStatus::Partial : ENavMeshPathStatus::Complete;
    const dtPolyRef* polys = data->Polys();
    // The crowd walks up to the first link on the way; the agent stops there.
    for (int i = 1; i < count && m_LegLink < 0; ++i) {
        int link = data->LinkIndexOf(polys[i]);
        if (link < 0) continue;
        float start[3], end[3];
        // The polygon before the link tells Detour from which side it is entered, so a link walked
        // backwards still gives its ends in walking order. That is why the loop starts at 1.
        data->Mesh().getOffMeshConnectionPolyEndPoints(polys[i - 1], polys[i], start, end);
        m_LegLink = link;
        m_LinkStart = FromFloats(start);
        m_LinkEnd = FromFloats(end);
        m_LegRef = polys[i - 1];
        m_LegEnd = m_LinkStart;
    }
    m_PlannedLength = 0.0f;
    // The corners run over the whole path, past the link too, unlike the leg. Corners at (0,0,0),
    // (3,0,0) and (3,0,4) give 3 + 4 = 7 m.
    int corners = data->Corners(FromFloats(a.npos), m_Target, count);
    for (int c = 1; c < corners; ++c)
        m_PlannedLength += Math::Distance(data->Corner(c - 1), data->Corner(c));
    if (m_LegLink < 0) {
        m_LegRef = polys[count - 1];
        m_LegEnd = m_Target;
        if (partial) {
            float closest[3];
            // A partial path ends in a polygon that does not hold the target, so the leg goes to
            // that polygon's point closest to it.
            data->Query().closestPointOnPoly(m_LegRef, &m_Target.x, closest, nullptr);
            m_LegEnd = FromFloats(closest);
        }
    }
    RequestLeg();
    return true;
}

void NavMeshAgent::RequestLeg() {
    AgentCrowd* crowd = NavMesh::Instance().Crowd();
    if (!crowd || m_CrowdIndex < 0) return;
    if (m_IsStopped) {
        crowd->Stop(m_CrowdIndex);
    } else {
        crowd->RequestTarget(m_CrowdIndex, m_LegRef, m_LegEnd);
    }
}

void NavMeshAgent::ResetPath() {
    m_HasPath = false;
    m_PathStatus = ENavMeshPathStatus::Invalid;
    m_LegLink = -1;
    m_Arrived = false;
    if (AgentCrowd* crowd = NavMesh::Instance().Crowd(); crowd && m_CrowdIndex >= 0) crowd->ResetTarget(m_CrowdIndex);
}

bool NavMeshAgent::PathPending() const {
    if (m_CrowdIndex < 0 || !m_HasPath) return false;
    unsigned char state = NavMesh::Instance().Crowd()->Agent(m_CrowdIndex).targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::RemainingDistance() const {
    if (!m_HasPath) return 0.0f;
    Vector3 from = NextPosition();
    if (m_OnLink) return Math::Distance(from, m_LinkData.EndPos) + Math::Distance(m_LinkData.EndPos, m_Target);
    float distance = 0.0f;
    if (m_CrowdIndex >= 0) {
        const dtCrowdAgent& a = NavMesh::Instance().Crowd()->Agent(m_CrowdIndex);
        if (a.ncorners == 0 && PathPending()) return m_PlannedLength; // the crowd has not taken the path up yet
        // The crowd knows the next few corners, not the whole leg; the rest is taken as a straight
        // line to the leg's end, so the sum can be short when the way bends further on. If the
        // last corner is the leg's end, that line adds 0.
        for (int c = 0; c < a.ncorners; ++c) {
            Vector3 corner = FromFloats(&a.cornerVerts[c * 3]);
            distance += Math::Distance(from, corner);
            from = corner;
        }
    }
    distance += Math::Distance(from, m_LegEnd);
    // With 2 m to the link, a link of 3 m and its end 5 m from the target, the result is 10 m.
    if (m_LegLink >= 0) distance += Math::Distance(m_LinkStart, m_LinkEnd) + Math::Distance(m_LinkEnd, m_Target);
    return distance;
}

Vector3 NavMeshAgent::Velocity() const {
    if (m_CrowdIndex < 0) return Math::ZERO;
    return FromFloats(NavMesh::Instance().Crowd()->Agent(m_CrowdIndex).vel);
}

Vector3 NavMeshAgent::NextPosition() const {
    // During a crossing the game moves the object, so the object's position is what
    // RemainingDistance has to measure from.
    if (m_CrowdIndex < 0) return GetTransform().Position();
    return FromFloats(NavMesh::Instance().Crowd()->Agent(m_CrowdIndex).npos);
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (!m_OnLink) return;
    Vector3 end = m_LinkData.EndPos;
    m_OnLink = false;
    m_LinkData = OffMeshLinkData{};
    m_LegLink = -1;
    // PlaceAt puts the agent back into the crowd at the link's end; Plan then uses m_Target, which
    // SetDestination may have changed during the crossing.
    if (PlaceAt(end) && m_HasPath) Plan();
}

// ---- Settings ---------------------------------------------------------------------------------------------------

void NavMeshAgent::ApplyParameters() {
    AgentCrowd* crowd = NavMesh::Instance().Crowd();
    if (crowd && m_CrowdIndex >= 0) {
        m_AppliedSpeed = BrakingSpeed();
        crowd->SetParameters(m_CrowdIndex, AgentRadius(), AgentHeight(), m_AppliedSpeed, m_Acceleration, m_AreaMask,
                             m_PushThrough <= 0.0f);
    }
}

float NavMeshAgent::BrakingSpeed() const {
    // Slow enough near the end of the way (a destination or a link) to stop there with the acceleration it has.
    if (!m_HasPath || m_IsStopped || m_Arrived || m_CrowdIndex < 0 || !(m_Acceleration > 0.0f)) return m_Speed;
    // The stopping distance is for the destination; the start of a link has to be reached itself,
    // or the agent could not step onto it.
    float stop = m_LegLink >= 0 ? 0.0f : m_StoppingDistance;
    float room = std::max(0.0f, RemainingDistance() - stop);
    // The speed from which the acceleration brakes to a halt in the room left, sqrt(2 * a * d):
    // with 8 m/s² and 0.25 m it is 2 m/s, with 1 m it is 4, cut to a top speed of 3.5. The lower
    // bound keeps the agent creeping over the last bit, and the inner max keeps the bounds in the
    // order std::clamp requires when m_Speed is below it.
    return std::clamp(std::sqrt(2.0f * m_Acceleration * room), MIN_BRAKING_SPEED, std::max(m_Speed, MIN_BRAKING_SPEED));
}

void NavMeshAgent::SetStopped(bool stopped) {
    if (stopped == m_IsStopped) return;
    m_IsStopped = stopped;
    AgentCrowd* crowd = NavMesh::Instance().Crowd();
    if (!crowd || m_CrowdIndex < 0) return;
    if (stopped) {
        crowd->Stop(m_CrowdIndex);
    } else if (m_HasPath && !m_Arrived) {
        RequestLeg();
    }
}

void NavMeshAgent::SetSpeed(float speed) {
    if (!std::isfinite(speed)) return;
    m_Speed = std::max(0.0f, speed);
    ApplyParameters();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    if (!std::isfinite(acceleration)) return;
    m_Acceleration = std::max(0.0f, acceleration);
    ApplyParameters();
}

void NavMeshAgent::SetAreaMask(int mask) {
    if (mask == m_AreaMask) return;
    m_AreaMask = mask;
    ApplyParameters();
    if (m_HasPath && !m_OnLink) Plan();
}

void NavMeshAgent::SetUpdatePosition(bool update) {
    if (update == m_UpdatePosition) return;
    m_UpdatePosition = update;
    // Following again: the object jumps to where the agent got to.
    if (update && m_CrowdIndex >= 0) {
        GetTransform().SetPosition(NextPosition());
        m_WrittenVersion = GetTransform().Version();
    }
}

// ---- Each frame -------------------------------------------------------------------------------------------------

void NavMeshAgent::BeforeCrowd() {
    if (!EnsurePlaced() || m_OnLink) return;
    Transform& t = GetTransform();
    if (m_UpdatePosition && t.Version() != m_WrittenVersion) {
        // Code put the object somewhere: the agent goes on from there.
        if (!PlaceAt(t.Position())) return;
        m_Replan = m_HasPath;
    }
    if (m_HasPath && m_LegLink >= 0 && !NavMesh::Instance().Current()->LinkOpen(m_LegLink)) m_Replan = true;
    if (m_Replan) {
        // Cleared before planning so that a plan that fails is not repeated in the next frame.
        m_Replan = false;
        if (m_HasPath) Plan();
    }
    if (std::abs(BrakingSpeed() - m_AppliedSpeed) > 0.01f) ApplyParameters();
    if (m_CrowdIndex >= 0) NavMesh::Instance().Crowd()->PrepareSteering(m_CrowdIndex);
}

void NavMeshAgent::AfterCrowd(float dt) {
    if (m_CrowdIndex < 0 || m_OnLink) return;
    NavMesh& nav = NavMesh::Instance();
    const dtCrowdAgent& a = nav.Crowd()->Agent(m_CrowdIndex);
    Vector3 position = FromFloats(a.npos);
    Transform& t = GetTransform();
    if (m_UpdatePosition && t.Position() != position) t.SetPosition(position);
    // Height is left out so that the object stays upright on slopes instead of tilting along them.
    Vector3 heading(a.vel[0], 0.0f, a.vel[2]);
    if (m_UpdateRotation && Math::Magnitude(heading) > TURN_SPEED) {
        t.SetRotation(Math::RotateTowards(t.Rotation(), Math::LookRotation(heading), m_AngularSpeed * dt));
    }
    m_WrittenVersion = t.Version();
    if (!m_HasPath || m_IsStopped) return;
    bool standing = Math::Magnitude(heading) < STANDING_SPEED;
    if (m_PushThrough > 0.0f) {
        m_PushThrough -= dt;
        if (m_PushThrough <= 0.0f) ApplyParameters();
    } else if (!m_Arrived && Math::Distance(position, m_StallFrom) < STALL_DISTANCE) {
        // Progress is measured from a fixed spot rather than by speed, since a swaying agent moves
        // without getting anywhere. After 2 s within 0.3 m of that spot it pushes for 1 s; farther
        // off, the spot moves along and the time starts again.
        m_StallTime += dt;
        if (m_StallTime >= STALL_TIME) {
            m_StallTime = 0.0f;
            m_PushThrough = PUSH_TIME;
            ApplyParameters();
        }
    } else {
        m_StallTime = 0.0f;
        m_StallFrom = position;
    }
    if (m_LegLink >= 0) {
        Vector3 d = m_LinkStart - position;
        float distance = std::hypot(d.x, d.z);
        // The wait starts over as soon as the agent moves or gets beyond 1 m. Stuck at 0.8 m it
        // steps on after 0.5 s, at 0.2 m or nearer at once.
        m_LinkWait = standing && distance <= LINK_CROWDED_DISTANCE ? m_LinkWait + dt : 0.0f;
        bool arrived = distance <= LINK_ARRIVE_DISTANCE || m_LinkWait >= LINK_CROWDED_TIME;
        // The distance ignores height, so without this check an agent on a floor above or below
        // the start would step onto the link.
        if (arrived && std::abs(d.y) < AgentHeight()) {
            m_LinkWait = 0.0f;
            // This flag keeps EnsurePlaced from putting the agent straight back into the crowd
            // next frame, once LeaveCrowd has cleared its index.
            m_OnLink = true;
            m_LinkData = OffMeshLinkData{m_LinkStart, m_LinkEnd, nav.Current()->Links()[size_t(m_LegLink)].Link, true};
            LeaveCrowd();
        }
    } else if (!m_Arrived && RemainingDistance() <= std::max(m_StoppingDistance, ARRIVE_DISTANCE)) {
        // The path is kept, so HasPath stays true; m_Arrived keeps this branch from running again
        // until a new plan, target or placement clears it. ARRIVE_DISTANCE makes arrival possible
        // with a stopping distance of 0.
        m_Arrived = true;
        nav.Crowd()->Stop(m_CrowdIndex);
    }
}

} // namespace engine
