#pragma once
// Whether a guard can walk to a place: the navmesh point nearest the place, if the guard can reach it, else the
// nearest point it can reach. One path serves every query.
#include "engine/core/Math.h"

class NavMeshUtils {
public:
    // False when no navmesh lies within `maxDistance` metres of `position` or no path leads from `origin` to it.
    static bool GetSafeNavmeshPosition(const engine::Vector3& origin, const engine::Vector3& position, int areaMask,
                                       engine::Vector3& result, float maxDistance);
    static bool GetSafeNavmeshPosition(const engine::Vector3& position, int areaMask, engine::Vector3& result,
                                       float maxDistance) {
        return GetSafeNavmeshPosition(position, position, areaMask, result, maxDistance);
    }
};
