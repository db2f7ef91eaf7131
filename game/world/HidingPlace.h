#pragma once
// A hiding area (a hedge, a dark corner): walking into its volume offers the hide button; hidden there the player
// stays where it stands and cannot move until it comes out.
#include "engine/core/Math.h"
#include "player/IHidingPlace.h"
#include "world/Trigger.h"

namespace engine {
class SceneObject;
}

class HidingPlace : public Trigger, public IHidingPlace {
public:
    engine::SceneObject* CameraHolder() const { return m_CameraHolder; }

    bool IsInvisibleAfterEnter() const override { return false; }
    bool CanMove() const override { return false; }
    bool CanUse() const override { return true; }
    Player* GetPlayer() const override { return m_Player; }
    void Use() override;
    void Leave() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize() override;
    void OnPlayerEnter(Player* player) override;
    void OnPlayerExit(Player* player) override;

private:
    engine::SceneObject* m_CameraHolder = nullptr;                      // a camera mount of the place; may be none
    Player* m_Player = nullptr;                                         // in the volume
    engine::Quaternion m_CameraHolderRotation = engine::Math::IDENTITY; // local, at initialization
};
