#pragma once
// A wardrobe, cupboard or locker the player climbs into with the use button: the view moves to the object's own
// viewpoint, the player cannot move, and the next use takes it out again, looking where it looked from inside. A
// floating mark shows the object to a player nearby.
#include "engine/core/Math.h"
#include "player/IEnterableObject.h"
#include "player/IHidingPlace.h"
#include "world/AnimatedInteractiveObject.h"

class HidingMark;

class HidingInteractiveObject : public AnimatedInteractiveObject, public IEnterableObject, public IHidingPlace {
public:
    bool IsPlayerInside() const override { return m_IsPlayerInside; }
    bool CanMove() const override { return false; }
    engine::Transform& GetObjectTransform() override { return GetTransform(); }
    engine::Transform* CameraHolder() const override;
    FloatRange VerticalLookMax() const override { return m_VerticalLookMax; }
    void Exit(Player* player) override;

    bool IsInvisibleAfterEnter() const override { return false; }
    bool CanUse() const override { return true; }
    Player* GetPlayer() const override { return m_Player; }
    void Use() override;
    void Leave() override;

    HidingMark* Mark() const { return m_Mark; }

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialized() override;
    void OnInteraction(Agent* agent) override;

private:
    engine::SceneObject* m_CameraHolder = nullptr; // the viewpoint inside
    FloatRange m_VerticalLookMax{-30.0f, 30.0f};   // degrees of looking down and up from inside
    float m_MarkDistance = 10.0f;                  // m: the mark shows to a player this close
    Player* m_Player = nullptr;
    bool m_IsPlayerInside = false;
    engine::Quaternion m_OriginalRotation = engine::Math::IDENTITY; // of the viewpoint, in the world
    HidingMark* m_Mark = nullptr;
};
