/*
 * Fills a grid with one picture per wished item and marks those whose wish is no longer among the
 * player's remaining ones. Pictures are made when the player is initialized and, for any still
 * lacking, again at each show; both paths go through FindItem first, so repeating them adds no
 * duplicates. Only OnShow ticks and reorders, so a wish fulfilled while the list is open shows up
 * at the next show.
 */
#include "gui/HUDWishListControl.h"

#include <algorithm>

#include "core/ItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/GridLayoutGroup.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/Wish.h"
#include "gui/Frontend.h"
#include "gui/WishListItemControl.h"
#include "player/Player.h"

REGISTER_COMPONENT(HUDWishListControl);

void HUDWishListControl::Fields(engine::FieldVisitor& v) {
    Field(v, "ItemTemplate", m_ItemTemplate);
}

void HUDWishListControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_Grid = GetObject()->GetComponentInChildren<engine::GridLayoutGroup>(true);
    m_Items.clear();
    m_Items.reserve(ITEMS_CAPACITY);
    Messages::Subscribe(MessageID::Player::Initialized, this, &HUDWishListControl::OnPlayerInitialized);
}

void HUDWishListControl::OnDeinitialize() {
    Messages::Unsubscribe(MessageID::Player::Initialized, this, &HUDWishListControl::OnPlayerInitialized);
}

// Returns null if there is no usable template; the callers ignore that, as OnShow looks each
// picture up again and skips a missing one.
WishListItemControl* HUDWishListControl::CreateItem(const ItemSettings* settings) {
    if (!m_ItemTemplate) return nullptr;
    engine::SceneObject* parent = m_Grid ? m_Grid->GetObject() : GetObject();
    engine::SceneObject* o = m_ItemTemplate->Instantiate(parent);
    auto* item = o ? o->GetComponent<WishListItemControl>() : nullptr;
    if (!item) {
        // The message reads the template's path, so it has to come before the template is cleared.
        // Clearing it makes later calls return at the top, which keeps the error to one line
        // instead of one per wish.
        engine::Log::Error("HUDWishListControl \"" + GetObject()->Path() + "\": the item template \"" +
                           m_ItemTemplate->Path() + "\" has no WishListItemControl on its root; no wishes are listed");
        if (o) o->Destroy();
        m_ItemTemplate = nullptr;
        return nullptr;
    }
    item->Initialize();
    o->SetActive(true);
    item->SetSettings(settings);
    m_Items.push_back(item);
    return item;
}

void HUDWishListControl::OnPlayerInitialized(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    if (!director) return;
    for (const Wish& wish : director->Wishlist()) {
        if (wish.Item && !FindItem(wish.Item)) CreateItem(wish.Item);
    }
}

// Compares IDs, not addresses, so two wishes for the same item share one picture. The settings
// argument must not be null; both callers check wish.Item first.
WishListItemControl* HUDWishListControl::FindItem(const ItemSettings* settings) const {
    auto found = std::find_if(m_Items.begin(), m_Items.end(), [settings](const WishListItemControl* item) {
        return item->Settings() && item->Settings()->ID() == settings->ID();
    });
    return found != m_Items.end() ? *found : nullptr;
}

void HUDWishListControl::OnShow() {
    HUDControl::OnShow();
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    Player* player = director ? director->GetPlayer() : nullptr;
    if (!director || !player) return;
    // Every wish has its picture before any moves, so that the fulfilled ones end up behind all the others.
    for (const Wish& wish : director->Wishlist()) {
        if (wish.Item && !FindItem(wish.Item)) CreateItem(wish.Item);
    }
    const std::vector<Wish>& remaining = player->RemainingWishes();
    for (const Wish& wish : director->Wishlist()) {
        WishListItemControl* item = wish.Item ? FindItem(wish.Item) : nullptr;
        if (!item) continue;
        // A wish counts as open only if both its item and its person match a remaining one.
        bool open = std::any_of(remaining.begin(), remaining.end(),
                                [&wish](const Wish& w) { return w.Item == wish.Item && w.Person == wish.Person; });
        if (open) continue;
        item->SetIsFinished(true);
        engine::SceneObject* parent = item->GetObject()->Parent();
        // Moving to the last index keeps fulfilled pictures in wish list order. With A, B, C in
        // the grid and A and C fulfilled, A goes to index 2 (B, C, A), then C does (B, A, C);
        // showing the list again ends in the same order.
        if (parent) item->GetObject()->SetSiblingIndex(int(parent->ChildCount()) - 1);
    }
}
