#pragma once
// The overlay when the player is caught, with its three sounds one after another.
#include "gui/View.h"

namespace engine {
class AudioClip;
}

struct SoundInfo {
    const engine::AudioClip* Clip = nullptr;
    float Delay = 0.0f; // s before the clip
    void Fields(engine::FieldVisitor& v);
};

class BustedView : public View {
public:
    void OnOpen() override;
    void OnClose() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Task PlaySounds();

    SoundInfo m_OpenSound;
    SoundInfo m_BustedSound;
    SoundInfo m_CloseSound;
    engine::TaskHandle m_SoundTask;
};
