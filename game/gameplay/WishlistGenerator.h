#pragma once
// Incomplete for now: returns an empty list (the exit is open at once) until the wish list is drawn.
// Draws this game's wish list from the persons' wishes.
#include <vector>

#include "gameplay/Wish.h"

class WishlistGenerator {
public:
    // The drawing of wishes comes with the wish list; until then a game has no wishes and the exit is open.
    void GenerateWishlist(std::vector<Wish>& result) { result.clear(); }
};
