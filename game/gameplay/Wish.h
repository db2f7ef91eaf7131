#pragma once
// One wish of this game's list: a person of Merrowby wishes for an item.
#include "core/EWishPriority.h"

class PersonSettings;
class ItemSettings;

struct Wish {
    const PersonSettings* Person = nullptr;
    const ItemSettings* Item = nullptr;
    EWishPriority Priority = EWishPriority::Normal;
};
