/*
 * Stores the frontend it is given and looks up the audio source on its own object.
 */
#include "scenes/StartScreen.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(StartScreen);

void StartScreen::Initialize(Frontend* frontend) {
    m_Frontend = frontend;
    m_AudioSource = GetObject()->GetComponent<engine::AudioSource>();
}
