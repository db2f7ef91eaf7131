#pragma once
// Takes the level's pickups as a player who has found them all would: the tools first, then wished gifts until
// the exit opens.
#include "core/InventoryItemSettings.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"
#include "world/Pickup.h"

inline void FulfilEnoughWishes(GameplayDirector* director) {
    Player* player = director->GetPlayer();
    for (Pickup* pickup : director->Pickups()) {
        if (dynamic_cast<const InventoryItemSettings*>(pickup->Settings())) player->TakeItem(pickup);
    }
    for (Pickup* pickup : director->Pickups()) {
        if (director->CanFinishGame()) return;
        if (pickup->GetWish()) player->TakeItem(pickup);
    }
}
