/*
 * Plays three sounds in turn from a task that starts when the view opens and is stopped when it
 * closes, which drops the sounds not yet started.
 */
#include "gui/views/BustedView.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(BustedView);

void SoundInfo::Fields(engine::FieldVisitor& v) {
    Field(v, "Clip", Clip);
    Field(v, "Delay", Delay);
}

void BustedView::Fields(engine::FieldVisitor& v) {
    Field(v, "OpenSound", m_OpenSound);
    Field(v, "BustedSound", m_BustedSound);
    Field(v, "CloseSound", m_CloseSound);
}

void BustedView::OnOpen() {
    m_SoundTask = StartTask(PlaySounds());
}

void BustedView::OnClose() {
    m_SoundTask.Stop();
}

engine::Task BustedView::PlaySounds() {
    for (const SoundInfo* sound : {&m_OpenSound, &m_BustedSound, &m_CloseSound}) {
        // Each delay counts from the start of the previous clip, not its end: delays of 1, 2 and
        // 0.5 s start the clips at about 1, 3 and 3.5 s.
        if (sound->Delay > 0.0f) co_await engine::WaitSeconds(sound->Delay);
        AudioPlayOneShot(sound->Clip);
    }
}
