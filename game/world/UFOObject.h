#pragma once
// A little flying saucer hidden in the level, a secret: once its interactive object has been used up, the secret
// counts as discovered and, after a short delay, its jingle plays over the HUD.
#include "core/BaseBehaviour.h"
#include "gameplay/IGameplayObject.h"
#include "gameplay/ISecret.h"

namespace engine {
class AudioClip;
}
class InteractiveObject;

class UFOObject : public BaseBehaviour, public IGameplayObject, public ISecret {
public:
    bool IsInitialized() const override { return m_Director != nullptr; }
    GameplayDirector* GetGameplayDirector() const override { return m_Director; }
    void Initialize(GameplayDirector* director) override;
    void Deinitialize() override {}
    void Reset() override {}

    bool IsDiscovered() const override { return m_IsDiscovered; }
    bool IsSoundFinished() const { return m_IsSoundFinished; }

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Set on the level.
    const engine::AudioClip* m_Sound = nullptr;
    float m_Delay = 0.0f; // s from the discovery to the jingle

    GameplayDirector* m_Director = nullptr;
    InteractiveObject* m_Interactive = nullptr;
    float m_AudioTime = 0.0f; // s left to the jingle; 0 or less: not counting yet
    bool m_IsSoundFinished = false;
    bool m_IsDiscovered = false;
};
