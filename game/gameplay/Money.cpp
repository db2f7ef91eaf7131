/*
 * Registers the component and exposes its price type; Replacement is runtime state and is not
 * visited.
 */
#include "gameplay/Money.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(Money);

void Money::Fields(engine::FieldVisitor& v) {
    Field(v, "PriceType", m_PriceType);
}
