#pragma once
// A set piece that a scare trigger sets off when the player comes by: it acts for a while (a coffin lid flies up,
// a shelf of bats bursts out), then settles. It frightens the player only: guards neither hear nor see it.
#include "core/BaseBehaviour.h"
#include "core/FloatRange.h"
#include "gameplay/IGameplayObject.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

class ScaryObject : public BaseBehaviour, public IGameplayObject {
public:
    struct Sounds {
        const engine::AudioClip* ActivationSound = nullptr;
        const engine::AudioClip* RunningLoop = nullptr; // kept with the set, not played
        const engine::AudioClip* DeactivationSound = nullptr;
        void Fields(engine::FieldVisitor& v);
    };

    void Activate();
    void Deactivate();
    bool IsFinished() const { return m_IsFinished; }
    float DeactivationTime() const { return m_DeactivationTime; }

    bool IsInitialized() const override { return m_IsInitialized; }
    GameplayDirector* GetGameplayDirector() const override { return m_Director; }
    void Initialize(GameplayDirector* director) override;
    void Deinitialize() override;
    void Reset() override;

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    virtual void OnInitialize() {}
    virtual void OnReset() {}
    virtual void OnDeinitialize() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    GameplayDirector* m_Director = nullptr; // not set by initialization: scary objects need no director
    bool m_IsFinished = false;              // one-shot and spent; kept through a reset

private:
    void PlaySound(const engine::AudioClip* clip);

    FloatRange m_Duration; // s it stays set off
    Sounds m_Sounds;
    bool m_FinishAfterActivation = false; // once per game
    bool m_IsInitialized = false;
    float m_DeactivationTime = 0.0f;              // s until it settles; 0 at rest
    engine::AudioSource* m_AudioSource = nullptr; // scene data; none plays nothing
};
