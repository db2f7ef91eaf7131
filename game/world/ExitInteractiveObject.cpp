/*
 * Leaves the decision to the director: it says whether the game can finish, how many wishes remain
 * and what finishing does. Without a director the exit cannot be used and its hint is empty.
 */
#include "world/ExitInteractiveObject.h"

#include "engine/scene/Registry.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"

REGISTER_COMPONENT(ExitInteractiveObject);

bool ExitInteractiveObject::OnCanInteract(Agent* /*agent*/) {
    GameplayDirector* director = GetGameplayDirector();
    return director && director->CanFinishGame();
}

std::string ExitInteractiveObject::GetHintText() const {
    GameplayDirector* director = GetGameplayDirector();
    return director ? std::to_string(director->GetRemainingWishes()) : std::string();
}

void ExitInteractiveObject::OnInteraction(Agent* /*agent*/) {
    if (GameplayDirector* director = GetGameplayDirector()) director->FinishGame(this);
}
