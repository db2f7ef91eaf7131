/*
 * Turns the trigger's enter and exit into one on/off flag on the player.
 */
#include "world/CrouchZone.h"

#include "engine/scene/Registry.h"
#include "player/Player.h"

REGISTER_COMPONENT(CrouchZone);

void CrouchZone::OnPlayerEnter(Player* player) {
    player->SetIsInCrouchingZone(true);
}

void CrouchZone::OnPlayerExit(Player* player) {
    player->SetIsInCrouchingZone(false);
}
