#pragma once
// The movable box: the player gets under it with the hide button and walks about in it, hidden even from a guard
// that watched it get in. It is dropped where the player stands; the player can then step out through it.
#include "player/GameplayEffectData.h"
#include "player/IEnterableObject.h"
#include "player/IHidingPlace.h"
#include "world/Highlight.h"
#include "world/Trigger.h"

namespace engine {
class Animator;
class AudioClip;
class BoxCollider;
class SceneObject;
class Transform;
} // namespace engine

class GameplayEffect;

class HidingBox : public Trigger, public IHidingPlace, public IEnterableObject {
public:
    static constexpr float EFFECT_CHECK_TIME = 0.5f; // s between highlight checks
    static constexpr float CLEARANCE = 0.1f;         // m beyond box and capsule before the box is solid again

    bool IsInvisibleAfterEnter() const override { return true; }
    bool CanMove() const override { return true; }
    bool CanUse() const override;
    Player* GetPlayer() const override { return m_Player; }
    void Use() override;
    void Leave() override;
    bool IsHidingBox() const override { return true; }
    float FieldOfView() const override { return m_FOV; }

    bool IsPlayerInside() const override { return m_IsPlayerInside; }
    engine::Transform& GetObjectTransform() override { return GetTransform(); }
    engine::Transform* CameraHolder() const override;
    FloatRange VerticalLookMax() const override { return m_VerticalLookMax; }
    void Exit(Player* player) override;

    bool IsPlayerCollisionIgnored() const { return m_IsPlayerCollisionIgnored; }
    bool IsHighlighted() const { return m_Highlight.IsOn(); }
    engine::BoxCollider* PhysicsCollider() const { return m_PhysicsCollider; }

    void OnUpdate() override;
    void OnLateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize() override;
    void OnReset() override { ShowPlaced(true); }
    void OnPlayerEnter(Player* player) override;
    void OnPlayerExit(Player* player) override;

private:
    void ShowPlaced(bool placed);
    void UpdateHighlight(float dt);

    // Set on the level.
    engine::SceneObject* m_CameraHolder = nullptr; // the view from under the box
    engine::SceneObject* m_UsingState = nullptr;   // the model while worn
    engine::SceneObject* m_PlacedState = nullptr;  // the model while it stands on the floor
    float m_FOV = 60.0f;                           // degrees the camera shows from under the box
    FloatRange m_VerticalLookMax{-20.0f, 20.0f};   // degrees
    const engine::AudioClip* m_Sound = nullptr;    // getting in
    GameplayEffectData m_HighlightEffect;
    float m_EffectRange = 20.0f; // m; 0 or less: no highlight

    Player* m_Player = nullptr; // in the box's volume
    engine::Transform* m_ParentOrg = nullptr;
    engine::Animator* m_Animator = nullptr;
    bool m_IsPlayerInside = false;
    engine::BoxCollider* m_PhysicsCollider = nullptr;
    bool m_IsPlayerCollisionIgnored = false;
    Highlight m_Highlight;
};
