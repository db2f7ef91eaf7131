#pragma once
// An agent's voice: plays one line at a time on its "AudioSpeaker" source, with a pause of its own between lines.
#include "ai/AgentComponent.h"
#include "core/FloatRange.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

class ComponentSpeaker : public AgentComponent {
public:
    // False without a clip, or while the pause runs and `force` is false; `force` cuts the line being spoken.
    bool Speak(const engine::AudioClip* clip, bool force);
    bool GetCanSpeak() const { return m_NextSpeakTime <= 0.0f; }
    engine::AudioSource* Audio() const { return m_Audio; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize(Agent* agent) override;
    void OnSpawn(Agent* agent) override;
    void OnUpdate(float deltaTime) override;

private:
    FloatRange m_SpeakInterval{3.0f, 10.0f}; // s between lines
    engine::AudioSource* m_Audio = nullptr;
    float m_NextSpeakTime = 0.0f; // s until the next line may start
};
