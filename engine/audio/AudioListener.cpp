#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(AudioListener);

// Scenes unloaded at exit may outlive the service.
AudioListener::~AudioListener() {
    if (Audio::s_Alive) Audio::s_Alive->RemoveListener(*this);
}

void AudioListener::OnEnable() {
    Audio::Instance().AddListener(*this);
}

void AudioListener::OnDisable() {
    if (Audio::s_Alive) Audio::s_Alive->RemoveListener(*this);
}

} // namespace engine
