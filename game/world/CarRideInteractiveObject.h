#pragma once
// A fairground car: the first use starts the ride, the second seats the player in it (the camera rides along, the
// player cannot walk and looks round from the car's seat), the third lets the player out. When the ride's time is
// up it stops and puts anyone inside out.
#include "core/FloatRange.h"
#include "player/IEnterableObject.h"
#include "world/AnimatedInteractiveObject.h"

class CarRideInteractiveObject : public AnimatedInteractiveObject, public IEnterableObject {
public:
    enum class EState { Inactive = 0, Active = 1, Inside = 2 };

    EState State() const { return m_State; }

    bool IsPlayerInside() const override { return m_State == EState::Inside; }
    bool CanMove() const override { return false; }
    engine::Transform& GetObjectTransform() override { return GetTransform(); }
    engine::Transform* CameraHolder() const override;
    FloatRange VerticalLookMax() const override { return m_VerticalLookMax; }
    // Gets the player out (a third use, or a catch); the ride goes on.
    void Exit(Player* player) override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInteraction(Agent* agent) override;
    void OnDeactivated() override;

private:
    // Set on the level.
    engine::SceneObject* m_CameraHolder = nullptr; // the seat's camera mount, turned by the look controls
    float m_FOV = 60.0f;                           // degrees while seated
    FloatRange m_VerticalLookMax{-30.0f, 30.0f};   // degrees up and down from the seat

    EState m_State = EState::Inactive;
};
