#pragma once
// The player: the agent the user steers in first person. It carries the camera rig, crouches, hides, can be inside
// an object, keeps its tools and its own copy of the wish list, and can be caught.
#include <string_view>
#include <vector>

#include "ai/Agent.h"
#include "core/Sounds.h"
#include "engine/scene/Task.h"

namespace engine {
class Camera;
class CharacterController;
class Collider;
class Template;
class Transform;
} // namespace engine

class ComponentPlayerController;
class GameplayEffect;
class IEnterableObject;
class IHidingPlace;
class InventoryItemSettings;
class Pickup;
class TeleportPoint;
struct Wish;

class Player : public Agent {
public:
    static constexpr float CROUCH_FACTOR = 0.5f;          // of the capsule's and the camera's height
    static constexpr float FOV_BLEND_SPEED = 150.0f;      // degrees/s
    static constexpr float FORCE_LOOK_SPEED = 200.0f;     // degrees/s
    static constexpr float FORCE_LOOK_DONE_ANGLE = 10.0f; // degrees
    static constexpr float TELEPORT_FOV = 180.0f;         // degrees; the camera takes what it can show

    engine::Collider* GetCollider() const { return m_Collider; }
    engine::Camera* GetCamera() const { return m_Camera; }
    engine::Transform* CameraHolder() const { return m_CameraHolder; }
    engine::CharacterController* CharacterCapsule() const { return m_Capsule; }
    ComponentPlayerController* PlayerController() const { return m_PlayerController; }
    bool IsParalyzed() const { return m_IsParalyzed; }
    bool CanStand() const { return m_CanStand; }
    const std::vector<const InventoryItemSettings*>& Inventory() const { return m_Inventory; }
    const std::vector<Wish>& RemainingWishes() const { return m_WishList; }
    int WishesFulfilled() const { return m_WishesFulfilled; }
    bool IsInCrouchingZone() const { return m_IsInCrouchingZone; }
    void SetIsInCrouchingZone(bool inside) { m_IsInCrouchingZone = inside; }
    bool IsGhostMode() const { return m_IsGhostMode; }
    void SetIsGhostMode(bool ghost) { m_IsGhostMode = ghost; }
    IEnterableObject* InObject() const { return m_InObject; }
    IHidingPlace* CurrentHidingPlace() const { return m_CurrentHidingPlace; }

    bool IsCrouching() const override { return m_IsCrouching; }
    bool IsMoving() const override;
    bool IsHidden() const override { return m_IsHidden; }
    float MaxHealth() const override { return 100.0f; }
    engine::Vector3 GetTargetPosition() const override;

    void Crouch();
    bool TakeItem(Pickup* pickup);
    bool PickupInventoryItem(const InventoryItemSettings* item);
    void RemoveFromInventory(std::string_view itemID);
    int GetInventoryItemCount(std::string_view itemID) const;
    bool HasInventoryItem(std::string_view itemID) const { return GetInventoryItemCount(itemID) > 0; }
    void DropItem() {}
    // Caught by a guard (none in tests and scripted catches): paralysed, turned toward it, and everyone is told.
    void Catch(Agent* attacker);
    void UseHidingPlace(IHidingPlace* place);
    void LeaveHidingPlace(IHidingPlace* place);
    // A guard has seen through the hiding place: the player leaves it, or stays in it visible.
    void InvalidateHidingPlace(Agent* enemy, bool forceLeave);
    void EnterObject(IEnterableObject* object) { m_InObject = object; }
    void ExitObject(IEnterableObject* object);
    void SetCameraParent(engine::Transform* parent, float fov);
    void ReturnCamera();
    void SetCameraFOV(float toFOV);
    void TeleportTo(TeleportPoint* point);

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize() override;
    void OnInitialized() override;
    void OnSpawn(AgentSpawnPoint* spawnPoint) override;
    void OnRespawn(SpawnPoint* spawnPoint) override;

private:
    void AssignCamera();
    void UpdateCrouchState();
    void ReleaseParalyseEffect();
    engine::Task ForceLook(engine::Vector3 direction);
    engine::Task BlendFOV(float toFOV);

    // Set on the template.
    engine::SceneObject* m_TargetPositionLow = nullptr; // aimed at while hidden under the box
    Sounds m_HurtSounds;                                // lifting a heavy object
    Sounds m_MeleeSounds;                               // using the melee tool on a pickup
    const engine::Template* m_ParalyseEffectTemplate = nullptr;
    int m_StandCheckLayerMask = 1; // layers that keep a crouched player from standing up

    engine::Collider* m_Collider = nullptr;
    engine::Camera* m_Camera = nullptr;
    engine::Transform* m_CameraHolder = nullptr;
    engine::CharacterController* m_Capsule = nullptr;
    ComponentPlayerController* m_PlayerController = nullptr;
    bool m_IsParalyzed = false;
    bool m_CanStand = true;
    int m_WishesFulfilled = 0;
    bool m_IsInCrouchingZone = false;
    IEnterableObject* m_InObject = nullptr;
    engine::TaskHandle m_ForceLookTask;
    std::vector<Wish> m_WishList;
    bool m_IsCrouching = false;
    bool m_IsHidden = false;
    bool m_IsGhostMode = false;
    float m_DefaultFOV = 60.0f; // degrees
    IHidingPlace* m_CurrentHidingPlace = nullptr;
    engine::TaskHandle m_FOVTask;
    GameplayEffect* m_ParalyseEffect = nullptr;
    std::vector<const InventoryItemSettings*> m_Inventory; // the same tool may be carried more than once
};
