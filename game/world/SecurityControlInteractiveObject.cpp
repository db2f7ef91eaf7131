/*
 * Runs the inherited interaction, then asks the director to disable security; without a director
 * only the inherited part happens.
 */
#include "world/SecurityControlInteractiveObject.h"

#include "engine/scene/Registry.h"
#include "gameplay/GameplayDirector.h"

REGISTER_COMPONENT(SecurityControlInteractiveObject);

void SecurityControlInteractiveObject::OnInteraction(Agent* agent) {
    InteractiveObject::OnInteraction(agent);
    if (GameplayDirector* director = GetGameplayDirector()) director->DisableSecurity();
}
