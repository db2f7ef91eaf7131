/*
 * Picks a clip by random index; the result can also be a null entry.
 */
#include "core/Sounds.h"

#include "engine/core/Random.h"

const engine::AudioClip* Sounds::GetRandomClip() const {
    if (Clips.empty()) return nullptr;
    return Clips[size_t(engine::Random::Range(0, int(Clips.size())))];
}

void Sounds::Fields(engine::FieldVisitor& v) {
    Field(v, "Clips", Clips);
}
