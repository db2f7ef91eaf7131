#pragma once
// The level's navmesh areas (a collider's NavArea; bit n of a path's area mask stands for area n).
class NavAreas {
public:
    static constexpr int Watched = 2; // the red-painted floor a security camera watches
};
