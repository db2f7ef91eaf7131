/*
 * Snaps a wanted position to the navmesh, then paths to it from the origin to find how near one
 * can get.
 */
#include "ai/NavMeshUtils.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"

namespace {
engine::NavMeshPath s_Path;
}

bool NavMeshUtils::GetSafeNavmeshPosition(const engine::Vector3& origin, const engine::Vector3& position, int areaMask,
                                          engine::Vector3& result, float maxDistance) {
    s_Path.Clear();
    // Every failure leaves zero here, so callers must check the return value.
    result = engine::Vector3(0.0f);
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(position, hit, maxDistance, areaMask)) return false;
    if (!engine::NavMesh::CalculatePath(origin, hit.Position, areaMask, s_Path)) return false;
    switch (s_Path.Status()) {
    case engine::ENavMeshPathStatus::Complete:
        result = hit.Position;
        return true;
    case engine::ENavMeshPathStatus::Partial:
        if (s_Path.CornerCount() == 0) return false;
        // The path stops short, so its last corner stands in for the wanted point.
        result = s_Path.Corners().back();
        return true;
    case engine::ENavMeshPathStatus::Invalid:
        break;
    }
    return false;
}
