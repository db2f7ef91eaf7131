#pragma once
// Turns a gift's back to a player who comes close, as if it did not want to be taken.
#include "core/BaseBehaviour.h"
#include "gameplay/IGameplayComponent.h"

class OutOfPlayerTurningObject : public BaseBehaviour, public IGameplayComponent {
public:
    void Initialize(GameplayDirector* director) override { m_Director = director; }

    void OnLateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // Set on the level.
    float m_MinDistance = 3.0f;    // m; nearer than this the object turns away
    float m_RotationSpeed = 10.0f; // radians/s

    GameplayDirector* m_Director = nullptr;
};
