#pragma once
// Scene data of objects that play an effect (machines, tables, abilities): which effect, and where it starts (none:
// at the object itself).
#include "engine/scene/FieldVisitor.h"

namespace engine {
class SceneObject;
class Template;
} // namespace engine

struct GameplayEffectData {
    const engine::Template* Effect = nullptr; // a template with a GameplayEffect, listed in the effect manager
    engine::SceneObject* Position = nullptr;

    void Fields(engine::FieldVisitor& v);
};
