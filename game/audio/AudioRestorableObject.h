#pragma once
// Lets a looping sound on a level object (a machine's hum, a radio) resume where it stopped when the object is
// switched off and on again, instead of starting over.
#include "core/BaseBehaviour.h"

namespace engine {
class AudioSource;
}

class AudioRestorableObject : public BaseBehaviour {
public:
    void OnStart() override;
    void OnUpdate() override;
    void OnEnable() override;

private:
    engine::AudioSource* m_Audio = nullptr; // on the same object; none: nothing to restore
    float m_LastPlayTime = 0.0f;            // s, playback position last seen
};
