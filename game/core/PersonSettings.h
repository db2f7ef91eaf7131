#pragma once
// A person of Merrowby with Christmas wishes: the gifts they may wish for, and how many wishes of which priority a
// game draws for them.
#include <string>
#include <string_view>
#include <vector>

#include "core/EWishPriority.h"
#include "core/IntRange.h"
#include "core/Settings.h"
#include "core/WishPriorityRange.h"

// A gift a person may wish for, at the priorities they may wish for it.
struct WishListItem {
    std::string ItemID;
    WishPriorityRange Priority{EWishPriority::VeryLow, EWishPriority::VeryHigh};

    void Fields(engine::FieldVisitor& v);
};

struct WishList {
    std::vector<WishListItem> Items;

    void Fields(engine::FieldVisitor& v);
};

// How many wishes (drawn from Min up to but not including Max) of one priority a game gives the person.
struct WishlistConditionData {
    IntRange Amount;
    EWishPriority Priority = EWishPriority::VeryLow;

    void Fields(engine::FieldVisitor& v);
};

class PersonSettings : public Settings {
public:
    static constexpr std::string_view CATEGORY = "Person";
    std::string_view Category() const override { return CATEGORY; }

    WishList Wishlist;
    std::vector<WishlistConditionData> Generator;

    void Fields(engine::FieldVisitor& v) override;
};
