#pragma once
// Plays an animator controller on a scene object: the game drives it through named parameters (a door's "open",
// a guard's "Walk", a trap's "activate"), it moves between states on their conditions and exit times, poses the
// object's children from the state's clip and calls component methods at the clip's events.
//
// Parameters are found by name or by `StringToHash(name)`, which is stable across runs. Triggers stay set until
// a transition consumes them. Disabling the animator or deactivating its object stops it; enabling it again puts
// the parameters back to their defaults and the state machine back to its default state. Asking for a parameter or
// state the controller lacks does nothing (one log line per name and animator).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
public:
    // FNV-1a of the name; never 0, which stands for "no parameter" in the game's data.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= uint8_t(c);
            h *= 16777619u;
        }
        return h == 0 ? 1 : int(h);
    }

    const AnimatorController* Controller() const { return m_Controller; }
    void SetController(const AnimatorController* controller);
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed); // >= 0
    bool UsesUnscaledTime() const { return m_UnscaledTime; }
    void SetUsesUnscaledTime(bool unscaled) { m_UnscaledTime = unscaled; }

    // Every parameter of the controller with its type and default (empty without a controller).
    std::span<const AnimatorParameter> Parameters() const;
    bool HasParameter(int nameHash) const;
    bool HasParameter(std::string_view name) const;

    void SetFloat(int nameHash, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(int nameHash) const;
    float GetFloat(std::string_view name) const;
    void SetInteger(int nameHash, int value);
    void SetInteger(std::string_view name, int value);
    int GetInteger(int nameHash) const;
    int GetInteger(std::string_view name) const;
    void SetBool(int nameHash, bool value);
    void SetBool(std::string_view name, bool value);
    bool GetBool(int nameHash) const;
    bool GetBool(std::string_view name) const;
    void SetTrigger(int nameHash);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int nameHash);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(int nameHash) const;
    bool IsTriggerSet(std::string_view name) const;

    // Jumps to a state (no cross-fade), at a fraction of its length; its events from there on fire.
    void Play(int stateHash, float normalizedTime = 0.0f);
    void Play(std::string_view state, float normalizedTime = 0.0f);
    bool HasState(int stateHash) const;
    bool HasState(std::string_view state) const;
    bool IsInState(int stateHash) const { return CurrentStateHash() == stateHash && stateHash != 0; }
    bool IsInState(std::string_view state) const { return IsInState(StringToHash(state)); }
    int CurrentStateHash() const; // 0 without a controller
    std::string_view CurrentStateName() const;
    // Of the current state: 0 at its start, 1 after one pass; it keeps growing while the state loops or holds.
    float NormalizedTime() const;
    bool IsInTransition() const { return m_InTransition; }
    int NextStateHash() const; // the target of the running cross-fade, else 0

    // Advances by `dt` seconds (times the speed): time, events, transitions, then the pose. The animation system
    // calls it every frame for each enabled animator.
    void Update(float dt);

    void Fields(FieldVisitor& visitor) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Value {
        float F = 0.0f;
        int I = 0;
        bool B = false;
    };
    struct Playing {
        int State = -1;
        double Time = 0.0;  // s into the state
        bool Fresh = false; // just entered: events at the entry time fire too
    };
    struct Target {
        void* Pointer = nullptr; // Transform, SceneObject, Color or float, by the binding's property
        // A transform whose object and everything below it only draw (a guard's limbs, a gift's model): with
        // nothing drawing the frame (headless) its loops need no pose; moves that end somewhere are still made.
        bool OnlyDrawn = false;
    };
    // The rotation a binding's Euler angles (degrees) last gave, cross-faded by Weight (below 0: none yet), so that
    // a pose at rest turns no angles into rotations again.
    struct PoseRotation {
        Vector4 From{0.0f};
        Vector4 To{0.0f};
        float Weight = -1.0f;
        Quaternion Rotation = Math::IDENTITY;
    };

    void Prepare();
    void ResetToDefaults();
    void Bind();
    void* FindTarget(const AnimationBinding& binding) const;
    const Value* Find(int nameHash, EAnimatorParameterType type, const char* use, std::string_view name) const;
    void Write(int nameHash, std::string_view name, EAnimatorParameterType type, const Value& value);
    Value Read(int nameHash, std::string_view name, EAnimatorParameterType type) const;
    void PlayState(int stateHash, std::string_view name, float normalizedTime);
    bool FirstReport(int key) const; // false when this key was reported already
    void Report(const std::string& line) const;
    double Normalized(const Playing& p) const;
    bool FireEvents(const Playing& p, double from, double to);
    bool SendEvent(const AnimationEvent& event);
    bool ExitTimeReached(const AnimatorTransition& t, double n0, double n1, bool fresh) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void TryTransitions(double n0, double n1, bool fresh);
    void StartTransition(const AnimatorTransition& t);
    void Sample(const Playing& p, std::vector<Vector4>& values, std::vector<uint8_t>& has);
    void ApplyPose();
    bool PoseStillHeld() const;
    bool Posed(const Target& target) const;
    // Nothing draws the frame and a loop plays: the drawn-only targets need no pose.
    bool SkipsDrawnOnly() const;
    bool Idling() const;
    void HoldPose();

    const AnimatorController* m_Controller = nullptr;
    float m_Speed = 1.0f;
    bool m_UnscaledTime = false; // runs while the game is paused (menus, HUD)

    std::vector<Value> m_Values;
    Playing m_Current;
    Playing m_Next;
    bool m_InTransition = false;
    float m_FadeTime = 0.0f;     // s
    float m_FadeDuration = 0.0f; // s
    uint32_t m_StateChanges = 0; // grows on every change of state, so events can tell that they moved the machine
    uint32_t m_ValueChanges = 0; // grows whenever a parameter takes another value
    // The last look at the current state's transitions found none to take, and none of them waits for a time:
    // until the state or a parameter changes, none will be.
    bool m_NoTransitionYet = false;
    uint32_t m_TriedStateChanges = 0, m_TriedValueChanges = 0;
    std::vector<Target> m_Targets;
    bool m_Bound = false;
    uint32_t m_BoundVersion = 0;
    size_t m_OnlyDrawnTargets = 0;
    std::vector<Vector4> m_SampleA, m_SampleB;
    std::vector<uint8_t> m_HasA, m_HasB;
    std::vector<PoseRotation> m_Rotations;
    // A still pose already in place: the next poses change nothing while the state stays and no one moves the
    // posed transforms (their versions as the pose found them).
    bool m_PoseHeld = false;
    uint32_t m_HeldChanges = 0; // m_StateChanges when the pose was found in place
    bool m_HeldDrawing = false; // the held pose covered the drawn-only targets too
    std::vector<uint32_t> m_HeldVersions;
    mutable std::vector<int> m_Reported; // names already logged as missing
    int m_SystemSlot = -1;
};

} // namespace engine
