#pragma once
// A glint on something shiny: while the player looks toward it, its animator's "on" fires for one frame, at most
// once per cooldown.
#include "core/BaseBehaviour.h"
#include "gameplay/IGameplayObject.h"

namespace engine {
class Animator;
}

class AnimatedShiningObject : public BaseBehaviour, public IGameplayObject {
public:
    bool IsEnabled() const { return m_IsEnabled; }
    void SetIsEnabled(bool enabled);

    bool IsInitialized() const override { return m_IsInitialized; }
    GameplayDirector* GetGameplayDirector() const override { return m_Director; }
    void Initialize(GameplayDirector* director) override;
    void Deinitialize() override {}
    void Reset() override {}

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    bool IsInPlayersView() const;

    // Set on the level.
    float m_Cooldown = 4.0f; // s between two glints
    bool m_IsEnabledDefault = true;

    GameplayDirector* m_Director = nullptr;
    engine::Animator* m_Animator = nullptr; // the first among its descendants
    float m_NextActivationTime = 0.0f;      // scene time, s
    bool m_IsEnabled = false;
    bool m_IsInitialized = false;
};
