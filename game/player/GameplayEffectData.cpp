/*
 * Binds both members to their scene data names.
 */
#include "player/GameplayEffectData.h"

#include "engine/scene/Template.h"

void GameplayEffectData::Fields(engine::FieldVisitor& v) {
    Field(v, "Effect", Effect);
    Field(v, "Position", Position);
}
