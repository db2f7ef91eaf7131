#pragma once
// Incomplete for now: ready at once, without touch areas, until the player's controls land.
// The level's source of the two analog inputs of the player: a move vector and a look vector, from the touch areas
// on a phone or the keyboard and mouse on the desktop.
#include "core/BaseBehaviour.h"
#include "core/EControlType.h"
#include "scenes/ISceneObject.h"

class InputController : public BaseBehaviour, public ISceneObject {
public:
    static EControlType ControlType() { return s_ControlType; }
    static void SetControlType(EControlType type) { s_ControlType = type; }

    void Initialize(IScene* scene) override;
    void Deinitialize() override { m_IsReady = false; }
    void Start(IScene* /*scene*/) override {}
    bool IsReadyForActivation() const override { return m_IsReady; }

private:
    static inline EControlType s_ControlType = EControlType::KeyboardMouse;
    bool m_IsReady = false;
};
