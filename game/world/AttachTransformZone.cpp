/*
 * Carries the player by making the zone's transform its parent on entry and releasing it on exit.
 */
#include "world/AttachTransformZone.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"
#include "player/Player.h"

REGISTER_COMPONENT(AttachTransformZone);

void AttachTransformZone::OnPlayerEnter(Player* player) {
    player->GetTransform().SetParent(&GetTransform());
}

void AttachTransformZone::OnPlayerExit(Player* player) {
    // If another parent has taken over since, for example an overlapping platform, this exit must
    // not detach the player from it.
    if (player->GetTransform().Parent() == &GetTransform()) player->GetTransform().SetParent(nullptr);
}
