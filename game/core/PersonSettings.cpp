/*
 * Lists the data fields of a person's record and of the wish data nested in it, and registers the
 * kind for loading.
 */
#include "core/PersonSettings.h"

#include "core/ItemSettings.h"
#include "core/SettingsReader.h"
#include "core/SettingsRegistry.h"

REGISTER_SETTINGS(PersonSettings);

void WishListItem::Fields(engine::FieldVisitor& v) {
    // Beyond reading the string, this notes which record kind the identifier must lead to.
    SettingsIDField<ItemSettings>(v, "ItemID", ItemID);
    Field(v, "Priority", Priority);
}

void WishList::Fields(engine::FieldVisitor& v) {
    Field(v, "Items", Items);
}

void WishlistConditionData::Fields(engine::FieldVisitor& v) {
    Field(v, "Amount", Amount);
    Field(v, "Priority", Priority);
}

void PersonSettings::Fields(engine::FieldVisitor& v) {
    Settings::Fields(v);
    Field(v, "Wishlist", Wishlist);
    Field(v, "Generator", Generator);
}
