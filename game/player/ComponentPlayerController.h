#pragma once
// Walks and turns the player from the joystick and the look pad (or the keys and the mouse): walking or sneaking
// at the record's speeds, the movement-speed boosts on top, look clamped up and down, and the two one-frame hand
// animations.
#include "ai/AgentComponent.h"
#include "core/EControlType.h"
#include "core/EMovementType.h"
#include "core/FloatRange.h"

namespace engine {
class Animator;
class CharacterController;
} // namespace engine

class InputController;
class MessageArg;
class Player;

class ComponentPlayerController : public AgentComponent {
public:
    bool IsSpectator() const { return m_IsSpectator; }
    void SetIsSpectator(bool spectator);
    float CurrentSpeed() const { return m_CurrentSpeed; }
    void SetCurrentSpeed(float speed) { SetMovementSpeed(speed); }
    EMovementType MovementType() const { return m_MovementType; }
    bool IsMoveLocked() const { return m_IsMoveLocked; }
    void SetIsMoveLocked(bool locked) { m_IsMoveLocked = locked; }
    bool IsLookLocked() const { return m_IsLookLocked; }
    void SetIsLookLocked(bool locked) { m_IsLookLocked = locked; }
    float LookSensitivity() const { return m_LookSensitivity; }
    float VerticalLook() const { return m_VerticalLook; }

    // A heavy lift for this frame: a random variant 1..3 of "pickup".
    void PlayPickukHeavyObjectAnimation();
    // The melee swing for this frame.
    void AttackMelee() { m_AttackMeleeParam = true; }
    int PickupParam() const { return m_PickupParam; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize(Agent* agent) override;
    void OnDeinitialize(Agent* agent) override;
    void OnSpawn(Agent*) override { ResetForSpawn(); }
    void OnRespawned(Agent*) override { ResetForSpawn(); }
    void OnUpdate(float deltaTime) override;

private:
    void ResetForSpawn();
    void SetLookSensitivity(float value);
    // The base speed plus its movement-speed boosts.
    void SetMovementSpeed(float base);
    void UpdateMovement(float dt);
    void UpdateLook(float dt);
    void OnLookSensitivityChanged(const MessageArg& sender, const MessageArg& payload);

    FloatRange m_LookClampAngle{-80.0f, 80.0f}; // degrees up and down outside enterable objects
    engine::CharacterController* m_CharacterCapsule = nullptr;
    Player* m_PlayerOwner = nullptr;
    float m_LookSensitivity = 0.0f; // degrees/s per unit of look input
    EMovementType m_MovementType = EMovementType::None;
    float m_CurrentSpeed = 0.0f; // m/s for the next move
    int m_AttackAnimHash = 0;
    int m_PickupAnimHash = 0;
    int m_PickupParam = 0; // heavy-lift variant of this frame; 0: none
    bool m_AttackMeleeParam = false;
    bool m_IsMoveLocked = false;
    bool m_IsLookLocked = false;
    bool m_IsSpectator = false;
    EControlType m_ControlType = EControlType::KeyboardMouse;
    InputController* m_InputController = nullptr;
    float m_NormalSpeed = 2.0f;  // m/s
    float m_CrouchSpeed = 1.0f;  // m/s
    float m_VerticalLook = 0.0f; // degrees, down positive
    engine::Animator* m_Animator = nullptr;
};
