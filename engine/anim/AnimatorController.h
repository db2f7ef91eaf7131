#pragma once
// An animator controller (assets/animators/<Name>.json): typed parameters with defaults, states that play clips,
// transitions between them on parameter conditions and exit times, and the clips themselves.
//
// { "about": "what the controller is for and which children it moves",
//   "parameters": [ { "name": "open", "type": "bool", "default": false }, { "name": "Hit", "type": "trigger" } ],
//   "default": "Closed",
//   "states": [ { "name": "Closed", "clip": "Closed" }, { "name": "Open", "clip": "Open", "speed": 1 } ],
//   "transitions": [ { "from": "Closed", "to": "Open", "when": [["open", "if"]], "duration": 0.1 },
//                    { "from": "any", "to": "Closed", "when": [["Hit", "if"]] },
//                    { "from": "Open", "to": "Closed", "exitTime": 1 } ],
//   "clips": { "Open": { "length": 1, "loop": false,
//                        "tracks": [ { "path": "Leaf", "property": "rotation", "interpolation": "smooth",
//                                      "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]] },
//                                    { "path": "Lamp", "property": "color", "component": "MeshRenderer",
//                                      "field": "Color", "keys": [[0, "#ffffff"], [1, [1, 0, 0, 1]]] } ],
//                        "events": [ { "time": 1, "function": "OnOpened" } ] } } }
//
// Types: float, int, bool, trigger. Condition modes: if, ifNot (bool, trigger), greater, less (float, int),
// equals, notEqual (int). Properties: position, rotation (Euler degrees), scale, active, color, float.
// Interpolation: linear (default), step, smooth. Transition times: "duration" in seconds, "exitTime" and
// "offset" as fractions of the state's length.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Assets.h"

namespace engine {

enum class EAnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    int NameHash = 0; // Animator::StringToHash(name)
    EAnimatorParameterType Type = EAnimatorParameterType::Float;
    float DefaultFloat = 0.0f;
    int DefaultInt = 0;
    bool DefaultBool = false; // bools; triggers always start unset
};

enum class EConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int Parameter = 0; // index into the parameters
    EConditionMode Mode = EConditionMode::If;
    float Threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;
    int From = ANY_STATE; // state index, or any state
    int To = 0;
    std::vector<AnimatorCondition> Conditions; // all must hold
    bool HasExitTime = false;
    float ExitTime = 0.0f;            // fraction of the source state's length
    float Duration = 0.0f;            // s of cross-fade; 0 switches at once
    float Offset = 0.0f;              // fraction of the target state's length to start at
    bool CanTransitionToSelf = false; // any-state transitions only
};

struct AnimatorState {
    std::string Name;
    int NameHash = 0;
    int Clip = -1;                // index into the clips; none plays nothing
    float Speed = 1.0f;           // >= 0
    std::vector<int> Transitions; // indices into the transitions, in file order
};

class AnimatorController : public Asset {
public:
    static std::unique_ptr<AnimatorController> LoadAsset(const std::string& path);
    // Builds a controller from file text; errors name `source` and the place. None only when nothing usable is
    // left (unparsable text, no states); a bad transition or track is dropped with its own line.
    static std::unique_ptr<AnimatorController> Parse(std::string_view text, const std::string& source);

    const std::vector<AnimatorParameter>& Parameters() const { return m_Parameters; }
    const std::vector<AnimatorState>& States() const { return m_States; }
    const std::vector<AnimatorTransition>& Transitions() const { return m_Transitions; }
    const std::vector<int>& AnyStateTransitions() const { return m_AnyState; }
    const std::vector<AnimationClip>& Clips() const { return m_Clips; }
    const std::vector<AnimationBinding>& Bindings() const { return m_Bindings; }
    int DefaultState() const { return m_DefaultState; }

    int FindParameter(int nameHash) const; // index, or -1
    int FindState(int nameHash) const;     // index, or -1
    // Seconds one pass through a state takes at speed 1 (an empty state or a pose counts as one second).
    float StateLength(int state) const {
        int clip = m_States[size_t(state)].Clip;
        float length = clip >= 0 ? m_Clips[size_t(clip)].Length : 0.0f;
        return length > 0.0f ? length : 1.0f;
    }
    bool StateLoops(int state) const {
        int clip = m_States[size_t(state)].Clip;
        return clip >= 0 && m_Clips[size_t(clip)].Loop && m_Clips[size_t(clip)].Length > 0.0f;
    }

private:
    class Loader;
    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_Transitions;
    std::vector<int> m_AnyState;
    std::vector<AnimationClip> m_Clips;
    std::vector<AnimationBinding> m_Bindings;
    int m_DefaultState = 0;
};

} // namespace engine
