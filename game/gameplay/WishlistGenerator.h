#pragma once
// Draws this game's wish list from the persons' wishes: each person, in catalogue order, gets the wishes its
// conditions ask for, drawn at random from the gifts it may wish for that nobody wished for before it and that
// do not clash with a gift already on the list.
#include <vector>

#include "gameplay/Wish.h"

class ItemSettings;
class PersonSettings;
struct WishListItem;
struct WishlistConditionData;

class WishlistGenerator {
public:
    // Appends this game's wishes to `result`.
    void GenerateWishlist(std::vector<Wish>& result);

private:
    void GeneratePersonWishes(const PersonSettings* person, std::vector<Wish>& result);
    void TryGenerateWishes(const PersonSettings* person, const WishlistConditionData& condition,
                           std::vector<Wish>& result);
    bool CheckHasItemConflict(const ItemSettings* item, const std::vector<Wish>& result) const;

    std::vector<const PersonSettings*> m_Persons;        // filled and emptied during one generation
    std::vector<const WishListItem*> m_PersonalWishlist; // the current person's remaining candidates
};
