/*
 * Hands itself to the taker's attributes by reference and appends nothing when asked for
 * modifiers.
 */
#include "player/Booster.h"

#include "ai/Agent.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(Booster);

void Booster::GetModifiers(std::vector<const AttributeData*>& /*list*/) const {}

void Booster::Take(Agent& taker) {
    taker.Attributes().Register(*this);
}
