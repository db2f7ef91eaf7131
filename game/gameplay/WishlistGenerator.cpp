/*
 * Draws wishes person by person and appends them to the caller's list, which also serves as the
 * record of what is already taken. For each person, a shuffled pool of candidates is built and
 * then consumed by that person's conditions in order. Persons and conditions handled earlier
 * therefore have the wider choice.
 */
#include "gameplay/WishlistGenerator.h"

#include <algorithm>

#include "core/ItemSettings.h"
#include "core/ListUtils.h"
#include "core/PersonSettings.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"

namespace {
bool IsWished(const std::vector<Wish>& wishes, const std::string& itemID) {
    return std::any_of(wishes.begin(), wishes.end(), [&](const Wish& w) { return w.Item && w.Item->ID() == itemID; });
}
} // namespace

void WishlistGenerator::GenerateWishlist(std::vector<Wish>& result) {
    m_Persons.reserve(16);
    m_PersonalWishlist.reserve(32);
    SettingsManager::GetCategory<PersonSettings>(PersonSettings::CATEGORY, m_Persons);
    for (const PersonSettings* person : m_Persons)
        GeneratePersonWishes(person, result);
    m_PersonalWishlist.clear();
    m_Persons.clear();
}

// The pool is built once and shared by all of the person's conditions, so an entry consumed by one
// condition cannot be drawn again by the next.
void WishlistGenerator::GeneratePersonWishes(const PersonSettings* person, std::vector<Wish>& result) {
    if (person->Generator.empty() || person->Wishlist.Items.empty()) return;
    m_PersonalWishlist.clear();
    // A gift an earlier person wishes for is nobody else's wish in this game.
    for (const WishListItem& entry : person->Wishlist.Items) {
        if (!IsWished(result, entry.ItemID)) m_PersonalWishlist.push_back(&entry);
    }
    ListUtils::Shuffle(m_PersonalWishlist);
    for (const WishlistConditionData& condition : person->Generator)
        TryGenerateWishes(person, condition, result);
}

void WishlistGenerator::TryGenerateWishes(const PersonSettings* person, const WishlistConditionData& condition,
                                          std::vector<Wish>& result) {
    int amount = condition.Amount.GetRandomValue();
    if (amount <= 0) return;
    int drawn = 0;
    // Walking from the back lets the current entry be erased without shifting those still to be
    // visited. The pool is already shuffled, so the order is random.
    for (int i = int(m_PersonalWishlist.size()) - 1; i >= 0; --i) {
        if (drawn >= amount) break;
        const WishListItem* entry = m_PersonalWishlist[i];
        // An entry of another priority stays in the pool for a later condition.
        if (!entry->Priority.IsInRange(condition.Priority)) continue;
        const auto* item = SettingsManager::GetSettings<ItemSettings>(entry->ItemID);
        if (!item) {
            engine::Log::Error("WishlistGenerator: \"" + person->ID() + "\" wishes for \"" + entry->ItemID +
                               "\", which has no item record; skipped");
            m_PersonalWishlist.erase(m_PersonalWishlist.begin() + i);
            continue;
        }
        // Checked while the entry is still in the pool, then the entry is removed whatever the
        // outcome. If A and B name each other and A is met first, A is dropped because B is still
        // a candidate; B then passes, as A is gone. A dropped entry does not count towards the
        // amount, so the search goes on.
        bool conflicts = CheckHasItemConflict(item, result);
        m_PersonalWishlist.erase(m_PersonalWishlist.begin() + i);
        if (conflicts) continue;
        result.push_back(Wish{person, item, condition.Priority});
        ++drawn;
    }
}

// Reads only this item's own ConflictingItem, and checks it against the wishes of all persons so
// far and then this person's remaining candidates.
bool WishlistGenerator::CheckHasItemConflict(const ItemSettings* item, const std::vector<Wish>& result) const {
    const std::string& conflicting = item->ConflictingItem;
    if (conflicting.empty()) return false;
    if (IsWished(result, conflicting)) return true;
    // Of two gifts of one person that clash, the one met first gives way while the other is still a candidate.
    return std::any_of(m_PersonalWishlist.begin(), m_PersonalWishlist.end(),
                       [&](const WishListItem* e) { return e->ItemID == conflicting; });
}
