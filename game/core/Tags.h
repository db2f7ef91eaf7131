#pragma once
// The tags that tell the player, the guards and the hiding places apart in trigger callbacks and ray hits.
#include <string_view>

class Tags {
public:
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Enemy = "Enemy";
    static constexpr std::string_view HidingPlace = "HidingPlace";
};
