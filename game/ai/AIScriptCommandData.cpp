/*
 * Hands each member of a script step to the field visitor under its own key, so a new member needs
 * a line here too.
 */
#include "ai/AIScriptCommandData.h"

#include "engine/audio/AudioClip.h"
#include "world/InteractiveObject.h"

void AIScriptCommandData::Fields(engine::FieldVisitor& v) {
    Field(v, "Type", Type);
    Field(v, "Destination", Destination);
    Field(v, "SceneObject", SceneObject);
    Field(v, "Duration", Duration);
    Field(v, "Speed", Speed);
    Field(v, "Sound", Sound);
    Field(v, "Is3DSound", Is3DSound);
    Field(v, "Interaction", Interaction);
    Field(v, "IsOpen", IsOpen);
}
