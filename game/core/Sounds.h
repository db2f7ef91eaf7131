#pragma once
// A set of interchangeable clips (voice lines, footsteps); whoever plays one picks it at random.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldVisitor.h"

struct Sounds {
    std::vector<const engine::AudioClip*> Clips; // a clip that failed to load stays as none

    const engine::AudioClip* GetRandomClip() const; // none for an empty set
    void Fields(engine::FieldVisitor& v);
};
