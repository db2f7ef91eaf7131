/*
 * Polls the interactive object on the same scene object until it is finished, then announces the
 * secret and counts down to the jingle. Two flags make each of these happen once.
 */
#include "world/UFOObject.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "scenes/GameScene.h"
#include "world/InteractiveObject.h"

REGISTER_COMPONENT(UFOObject);

void UFOObject::Fields(engine::FieldVisitor& v) {
    Field(v, "Sound", m_Sound);
    Field(v, "Delay", m_Delay);
}

void UFOObject::Initialize(GameplayDirector* director) {
    m_Director = director;
    m_Interactive = GetObject()->GetComponent<InteractiveObject>();
}

void UFOObject::OnUpdate() {
    if (!m_Director || m_IsSoundFinished || !m_Interactive || !m_Interactive->IsFinished()) return;
    if (!m_IsDiscovered) {
        m_IsDiscovered = true;
        Messages::Send(MessageID::Secret::Discovered, this);
    }
    // At 0 or less the countdown hasn't begun, so this pass loads the delay: 0.5 is worked off
    // over the following frames, while 0 falls through and plays in this same frame.
    if (m_AudioTime <= 0.0f) {
        m_AudioTime = m_Delay;
    } else {
        m_AudioTime -= engine::Time::DeltaTime();
    }
    if (m_AudioTime > 0.0f) return;
    Frontend* frontend = m_Director->Scene() ? m_Director->Scene()->GetFrontend() : nullptr;
    if (m_Sound && frontend && frontend->GetAudioSource()) frontend->GetAudioSource()->PlayOneShot(m_Sound);
    // Set even when nothing could be played; without it the next update would load the delay and
    // start over.
    m_IsSoundFinished = true;
}
