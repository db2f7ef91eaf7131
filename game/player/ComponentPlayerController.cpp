/*
 * Moves the player first and turns the view second on smoothed frame time, then passes the melee
 * flag to the animator and clears both hand requests. The walk also records the movement type and
 * the speed for the next move, which the footsteps read. Spawning and respawning reset speed,
 * locks and pitch. Look sensitivity starts from the stored user setting and follows the options
 * message from OnInitialize until OnDeinitialize.
 */
#include "player/ComponentPlayerController.h"

#include "core/AgentSettings.h"
#include "core/GameSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayDirector.h"
#include "player/Attribute.h"
#include "player/IEnterableObject.h"
#include "player/IHidingPlace.h"
#include "player/InputController.h"
#include "player/Player.h"

REGISTER_COMPONENT(ComponentPlayerController);

void ComponentPlayerController::Fields(engine::FieldVisitor& v) {
    Field(v, "LookClampAngle", m_LookClampAngle);
}

void ComponentPlayerController::OnInitialize(Agent* agent) {
    m_PlayerOwner = dynamic_cast<Player*>(agent);
    m_CharacterCapsule = GetObject()->GetComponent<engine::CharacterController>();
    m_ControlType = InputController::ControlType();
    m_InputController = engine::World::Instance().FindComponent<InputController>(true);
    const AgentSettings* settings = agent ? agent->Settings() : nullptr;
    if (settings) {
        m_NormalSpeed = settings->Speed;
        m_CrouchSpeed = settings->CrouchSpeed;
        if (m_CrouchSpeed <= 0.0f) {
            // A crouching speed of 0 would freeze a crouched player for good.
            engine::Log::Error("Agent record \"" + settings->ID() + "\": CrouchSpeed must be above 0; crouching " +
                               "at the walking speed");
            m_CrouchSpeed = m_NormalSpeed;
        }
    }
    m_Animator = agent ? agent->GetAnimator() : nullptr;
    // Hashed once here, since the attack flag goes to the animator on every update.
    m_AttackAnimHash = engine::Animator::StringToHash("AttackMelee");
    m_PickupAnimHash = engine::Animator::StringToHash("pickup");
    float stored = UserSettings::GetLookSensitivity(m_ControlType);
    // A stored 0 counts as not set and is replaced by the default for this control type. Without
    // game settings it stays 0, and look input then turns nothing.
    if (stored == 0.0f && agent && agent->GetGameplayDirector() && agent->GetGameplayDirector()->GetGameSettings())
        stored = agent->GetGameplayDirector()->GetGameSettings()->GetLookSensitivity(m_ControlType).Default;
    SetLookSensitivity(stored);
    Messages::Subscribe(MessageID::Options::LookSensitivityChanged, this,
                        &ComponentPlayerController::OnLookSensitivityChanged);
}

void ComponentPlayerController::OnDeinitialize(Agent* /*agent*/) {
    // Must name the same object and handler as the subscription in OnInitialize, or messages would
    // still reach this component after it has shut down.
    Messages::Unsubscribe(MessageID::Options::LookSensitivityChanged, this,
                          &ComponentPlayerController::OnLookSensitivityChanged);
}

void ComponentPlayerController::OnLookSensitivityChanged(const MessageArg& /*sender*/, const MessageArg& payload) {
    SetLookSensitivity(payload.FloatValue());
}

void ComponentPlayerController::SetLookSensitivity(float value) {
    // An unchanged value is not written to the user settings again. A default taken in
    // OnInitialize differs from the initial 0, so it does get stored.
    if (value == m_LookSensitivity) return;
    m_LookSensitivity = value;
    UserSettings::SetLookSensitivity(m_ControlType, value);
}

void ComponentPlayerController::SetIsSpectator(bool spectator) {
    m_IsSpectator = spectator;
    if (m_PlayerOwner) m_PlayerOwner->SetIsGhostMode(spectator);
}

void ComponentPlayerController::SetMovementSpeed(float base) {
    float boost = Owner() ? Owner()->Attributes().MovementSpeed().Value() : 0.0f;
    // The boost is a fraction of the base: base 2 with a boost of 0.25 gives 2 + 2 * 0.25 = 2.5
    // m/s. Pass the unboosted speed, or the boost is applied twice.
    m_CurrentSpeed = base + base * boost;
}

void ComponentPlayerController::PlayPickukHeavyObjectAnimation() {
    m_PickupParam = engine::Random::Range(1, 4);
}

void ComponentPlayerController::ResetForSpawn() {
    SetMovementSpeed(m_NormalSpeed);
    m_IsMoveLocked = false;
    m_IsLookLocked = false;
    m_VerticalLook = 0.0f;
}

void ComponentPlayerController::OnUpdate(float /*deltaTime*/) {
    float dt = engine::Time::SmoothDeltaTime();
    UpdateMovement(dt);
    UpdateLook(dt);
    if (m_Animator) m_Animator->SetBool(m_AttackAnimHash, m_AttackMeleeParam);
    // Cleared only after the animator has been given the attack flag, so a request lasts until the
    // end of the next update and has to be made again to go on.
    m_PickupParam = 0;
    m_AttackMeleeParam = false;
}

void ComponentPlayerController::UpdateMovement(float dt) {
    if (!m_PlayerOwner || !m_InputController) return;
    IEnterableObject* inside = m_PlayerOwner->InObject();
    // Being inside something does not by itself stop the walk: the object decides through CanMove.
    if (m_IsMoveLocked || m_PlayerOwner->IsParalyzed() || (inside && !inside->CanMove())) return;
    // Hidden in a hedge or a dark corner the player keeps still: guards count it as not moving.
    IHidingPlace* hiding = m_PlayerOwner->IsHidden() ? m_PlayerOwner->CurrentHidingPlace() : nullptr;
    if (hiding && !hiding->CanMove()) return;
    engine::Vector2 input = m_InputController->GetJoystickMove();
    engine::Transform& t = GetTransform();
    // A spectator's position is set directly, without the capsule, along the camera's forward
    // direction, so looking up or down also changes height. Movement type and speed keep their
    // last values on this path.
    if (m_IsSpectator) {
        engine::Vector3 forward =
            m_PlayerOwner->CameraHolder() ? m_PlayerOwner->CameraHolder()->Forward() : t.Forward();
        t.SetPosition(t.Position() + forward * input.y * m_CurrentSpeed * dt +
                      t.Right() * input.x * m_CurrentSpeed * dt);
        return;
    }
    if (!m_CharacterCapsule) return;
    engine::Vector3 velocity(0.0f);
    // Input counts only on the ground; in the air SimpleMove gets a zero velocity, so a fall
    // cannot be steered.
    if (m_CharacterCapsule->IsGrounded())
        velocity = t.TransformDirection(engine::Vector3(input.x, 0.0f, input.y)) * m_CurrentSpeed;
    m_CharacterCapsule->SimpleMove(velocity);
    engine::Vector3 moved = m_CharacterCapsule->Velocity();
    // Tests the velocity the capsule reports after the move, not the input: pushing against a wall
    // without getting anywhere counts as standing still, which also silences the footsteps.
    if ((moved.x != 0.0f || moved.z != 0.0f) && m_CharacterCapsule->IsGrounded()) {
        IHidingPlace* place = m_PlayerOwner->CurrentHidingPlace();
        bool sneaking =
            m_PlayerOwner->IsCrouching() || m_PlayerOwner->IsHidden() || (place && place->IsHidingBox() && inside);
        m_MovementType = sneaking ? EMovementType::Stealth : EMovementType::Walk;
        // Set after the move, so a change of stance or boost alters the pace from the next update
        // on. When the player stops, the last speed stays, and the next walk starts with it.
        SetMovementSpeed(sneaking ? m_CrouchSpeed : m_NormalSpeed);
    } else {
        m_MovementType = EMovementType::None;
    }
}

void ComponentPlayerController::UpdateLook(float dt) {
    if (!m_PlayerOwner || !m_InputController) return;
    // With the cursor free the mouse is working a menu, so its motion must not turn the view.
    if (m_ControlType == EControlType::KeyboardMouse && !engine::Input::Instance().IsCursorLocked()) return;
    if (m_PlayerOwner->IsParalyzed() || m_IsLookLocked) return;
    engine::Vector2 look = m_InputController->GetTouchPadMove();
    if (look.x == 0.0f && look.y == 0.0f) return;
    IEnterableObject* inside = m_PlayerOwner->InObject();
    auto* place = dynamic_cast<IHidingPlace*>(inside);
    // Inside an object with its own camera mount the mount turns and the body stays put. The
    // hiding box is the exception: it is worn, so the body turns as it does outside.
    bool ownMount = inside && !(place && place->IsHidingBox()) && inside->CameraHolder();
    engine::Transform& turned = ownMount ? *inside->CameraHolder() : GetTransform();
    // An input of 2 at sensitivity 30 over 0.02 s turns the view 2 * 30 * 0.02 = 1.2 degrees.
    turned.SetLocalRotation(turned.LocalRotation() *
                            engine::Math::AngleAxis(look.x * m_LookSensitivity * dt, engine::Math::UP));
    FloatRange limits = inside ? inside->VerticalLookMax() : m_LookClampAngle;
    // Pitch is positive downward, hence the minus. At -79 degrees, an upward input worth 2 degrees
    // gives -81, which the default limits hold at -80. Limits of a newly entered object take
    // effect with the first look input, because updates without input return earlier.
    m_VerticalLook = engine::Math::Clamp(m_VerticalLook - look.y * m_LookSensitivity * dt, limits.Min, limits.Max);
    if (engine::Transform* holder = m_PlayerOwner->CameraHolder())
        holder->SetLocalEulerAngles(engine::Vector3(m_VerticalLook, 0.0f, 0.0f));
}
