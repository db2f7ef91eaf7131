/*
 * Plays an AnimatorController on one object: parameters feed transition conditions, states advance
 * in time, and the sampled pose is written into transforms, active flags and component fields.
 * Update drives a frame: it rebinds stale targets, moves time, fires clip events, advances a
 * cross-fade or looks for a transition, then applies the pose. Prepare must size the arrays
 * parallel to the controller's parameters and bindings before they are indexed. Event methods may
 * call back into the animator, so a state-change counter tells the running Update that its state
 * was replaced.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(Animator);

namespace {

// Wording for the type mismatch message in Find.
const char* ParameterTypeName(EAnimatorParameterType type) {
    switch (type) {
    case EAnimatorParameterType::Float:
        return "float";
    case EAnimatorParameterType::Int:
        return "int";
    case EAnimatorParameterType::Bool:
        return "bool";
    case EAnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// Finds the address of one colour or number field of a component through its scene-data fields, so that a clip
// can drive any component the game defines (a lamp's colour, a canvas group's alpha) without knowing its type.
class FieldAddress : public FieldVisitor {
public:
    FieldAddress(const std::string& name, ETrackProperty property) : m_Name(name), m_Property(property) {}
    void* Found = nullptr;

    void Value(const char* name, float& v) override { Match(name, ETrackProperty::Float, &v); }
    void Value(const char* name, Color& v) override { Match(name, ETrackProperty::Color, &v); }

private:
    void Match(const char* name, ETrackProperty property, void* address) {
        // The first match wins, and the kind must match as well as the name: a number field called
        // like the wanted colour is passed over, so Found can be cast to the type the property
        // implies.
        if (!Found && name && property == m_Property && m_Name == name) Found = address;
    }
    // A reference, not a copy: the name must outlive this visitor, which holds for the binding's
    // field name in FindTarget.
    const std::string& m_Name;
    ETrackProperty m_Property;
};

// The object and its descendants hold something, and nothing but what draws them.
bool OnlyDrawn(const SceneObject& object, bool& holds) {
    // One component that does more than draw settles the answer for the whole subtree, so the walk
    // stops there. The holds flag is shared by the recursion and only ever turns true.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (!object.GetComponentAt(i)->OnlyDraws()) return false;
        holds = true;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (!OnlyDrawn(*object.Child(i), holds)) return false;
    }
    return true;
}

// A subtree without any component answers false, so a bare object is still posed when drawn-only
// targets are skipped.
bool OnlyDrawn(const SceneObject& object) {
    bool holds = false;
    return OnlyDrawn(object, holds) && holds;
}

} // namespace

void Animator::Fields(FieldVisitor& v) {
    Field(v, "Controller", m_Controller);
    Field(v, "Speed", m_Speed);
    Field(v, "UnscaledTime", m_UnscaledTime);
}

void Animator::SetController(const AnimatorController* controller) {
    m_Controller = controller;
    // Called even when the new controller has equally many parameters and bindings:
    // ResetToDefaults compares only the sizes and would otherwise keep targets bound for the old
    // controller.
    Prepare();
    ResetToDefaults();
}

void Animator::SetSpeed(float speed) {
    // NaN, infinite and negative speeds become 0, which freezes time but still lets Update apply
    // the pose.
    m_Speed = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

void Animator::OnAwake() {
    // Fields hands out m_Speed directly, so a loaded value has not passed the range check yet.
    SetSpeed(m_Speed);
    Prepare();
}

void Animator::OnEnable() {
    // Enabling restarts the default state and discards parameter values set earlier, including
    // those set while disabled.
    ResetToDefaults();
    AnimationSystem::Instance().Animators().Add(this, m_SystemSlot);
}

void Animator::OnDisable() {
    AnimationSystem::Instance().Animators().Remove(m_SystemSlot);
}

void Animator::OnDestroy() {
    AnimationSystem::Instance().Animators().Remove(m_SystemSlot);
}

// Values run parallel to the controller's parameters, the other arrays to its bindings. Without a
// controller all of them become empty.
void Animator::Prepare() {
    size_t params = m_Controller ? m_Controller->Parameters().size() : 0;
    size_t bindings = m_Controller ? m_Controller->Bindings().size() : 0;
    m_Values.assign(params, Value{});
    // Invalidates the remembered result of TryTransitions, which was reached with the old values.
    ++m_ValueChanges;
    m_Targets.assign(bindings, Target{});
    m_SampleA.assign(bindings, Vector4(0.0f));
    m_SampleB.assign(bindings, Vector4(0.0f));
    m_HasA.assign(bindings, 0);
    m_HasB.assign(bindings, 0);
    m_Rotations.assign(bindings, PoseRotation{});
    m_HeldVersions.assign(bindings, 0);
    m_PoseHeld = false;
    m_Bound = false;
}

void Animator::ResetToDefaults() {
    if (!m_Controller) return;
    const auto& params = m_Controller->Parameters();
    // The controller can also arrive through Fields, without SetController, so mismatched sizes
    // are caught before the loop below indexes the values.
    if (m_Values.size() != params.size() || m_Targets.size() != m_Controller->Bindings().size()) Prepare();
    for (size_t i = 0; i < params.size(); ++i) {
        m_Values[i].F = params[i].DefaultFloat;
        m_Values[i].I = params[i].DefaultInt;
        // A trigger starts unset, whatever its DefaultBool says.
        m_Values[i].B = params[i].Type == EAnimatorParameterType::Bool && params[i].DefaultBool;
    }
    ++m_ValueChanges;
    // Marked fresh so that events at time 0 fire in the first Update; the usual window excludes
    // its start.
    m_Current = Playing{m_Controller->DefaultState(), 0.0, true};
    m_Next = Playing{};
    m_InTransition = false;
    m_FadeTime = m_FadeDuration = 0.0f;
    ++m_StateChanges;
}

// Remembers which problems were logged, so a bad name used every frame gives one line. The list
// changes even in const readers, and the key is recorded by the very call that answers true.
bool Animator::FirstReport(int key) const {
    if (std::find(m_Reported.begin(), m_Reported.end(), key) != m_Reported.end()) return false;
    m_Reported.push_back(key);
    return true;
}

void Animator::Report(const std::string& line) const {
    Log::Error("Animator on \"" + (GetObject() ? GetObject()->Path() : std::string("?")) + "\"" +
               (m_Controller ? " (" + m_Controller->Path() + ")" : std::string()) + ": " + line);
}

// ---------------------------------------------------------------------------------------------------------------
// Parameters

std::span<const AnimatorParameter> Animator::Parameters() const {
    if (!m_Controller) return {};
    return std::span<const AnimatorParameter>(m_Controller->Parameters());
}

bool Animator::HasParameter(int nameHash) const {
    return m_Controller && m_Controller->FindParameter(nameHash) >= 0;
}

// Shared lookup behind every getter and setter. It returns null silently without a controller, and
// after a once-only report for an unknown hash or a wrong type. The name only serves the message;
// callers that know just the hash pass an empty one.
const Animator::Value* Animator::Find(int nameHash, EAnimatorParameterType type, const char* use,
                                      std::string_view name) const {
    if (!m_Controller) return nullptr;
    int index = m_Controller->FindParameter(nameHash);
    if (index < 0) {
        if (FirstReport(nameHash)) {
            Report(name.empty() ? "no parameter with hash " + std::to_string(nameHash) + " to " + use
                                : "no parameter \"" + std::string(name) + "\" to " + use);
        }
        return nullptr;
    }
    const AnimatorParameter& p = m_Controller->Parameters()[size_t(index)];
    if (p.Type != type) {
        if (FirstReport(nameHash)) {
            Report("parameter \"" + p.Name + "\" is a " + ParameterTypeName(p.Type) + ", not a " +
                   ParameterTypeName(type));
        }
        return nullptr;
    }
    return &m_Values[size_t(index)];
}

void Animator::Write(int nameHash, std::string_view name, EAnimatorParameterType type, const Value& value) {
    // Casting away const is sound here because Write itself is not const, so the value found
    // belongs to a modifiable animator.
    Value* v = const_cast<Value*>(Find(nameHash, type, "set", name));
    if (!v) return;
    Value before = *v;
    switch (type) {
    case EAnimatorParameterType::Float:
        // A non-finite number is ignored and the former value stays, which keeps NaN out of the
        // condition comparisons.
        if (std::isfinite(value.F)) v->F = value.F;
        break;
    case EAnimatorParameterType::Int:
        v->I = value.I;
        break;
    case EAnimatorParameterType::Bool:
    case EAnimatorParameterType::Trigger:
        v->B = value.B;
        break;
    }
    // Only a real change counts. Game code that sets the same value every frame therefore doesn't
    // force TryTransitions to search again.
    if (v->F != before.F || v->I != before.I || v->B != before.B) ++m_ValueChanges;
}

// A failed lookup reads as 0 or false.
Animator::Value Animator::Read(int nameHash, std::string_view name, EAnimatorParameterType type) const {
    const Value* v = Find(nameHash, type, "read", name);
    return v ? *v : Value{};
}

bool Animator::HasParameter(std::string_view name) const {
    return HasParameter(StringToHash(name));
}

void Animator::SetFloat(int nameHash, float value) {
    Write(nameHash, {}, EAnimatorParameterType::Float, {value, 0, false});
}
void Animator::SetFloat(std::string_view name, float value) {
    Write(StringToHash(name), name, EAnimatorParameterType::Float, {value, 0, false});
}
float Animator::GetFloat(int nameHash) const {
    return Read(nameHash, {}, EAnimatorParameterType::Float).F;
}
float Animator::GetFloat(std::string_view name) const {
    return Read(StringToHash(name), name, EAnimatorParameterType::Float).F;
}
void Animator::SetInteger(int nameHash, int value) {
    Write(nameHash, {}, EAnimatorParameterType::Int, {0.0f, value, false});
}
void Animator::SetInteger(std::string_view name, int value) {
    Write(StringToHash(name), name, EAnimatorParameterType::Int, {0.0f, value, false});
}
int Animator::GetInteger(int nameHash) const {
    return Read(nameHash, {}, EAnimatorParameterType::Int).I;
}
int Animator::GetInteger(std::string_view name) const {
    return Read(StringToHash(name), name, EAnimatorParameterType::Int).I;
}
void Animator::SetBool(int nameHash, bool value) {
    Write(nameHash, {}, EAnimatorParameterType::Bool, {0.0f, 0, value});
}
void Animator::SetBool(std::string_view name, bool value) {
    Write(StringToHash(name), name, EAnimatorParameterType::Bool, {0.0f, 0, value});
}
bool Animator::GetBool(int nameHash) const {
    return Read(nameHash, {}, EAnimatorParameterType::Bool).B;
}
bool Animator::GetBool(std::string_view name) const {
    return Read(StringToHash(name), name, EAnimatorParameterType::Bool).B;
}
void Animator::SetTrigger(int nameHash) {
    Write(nameHash, {}, EAnimatorParameterType::Trigger, {0.0f, 0, true});
}
void Animator::SetTrigger(std::string_view name) {
    Write(StringToHash(name), name, EAnimatorParameterType::Trigger, {0.0f, 0, true});
}
void Animator::ResetTrigger(int nameHash) {
    Write(nameHash, {}, EAnimatorParameterType::Trigger, {0.0f, 0, false});
}
void Animator::ResetTrigger(std::string_view name) {
    Write(StringToHash(name), name, EAnimatorParameterType::Trigger, {0.0f, 0, false});
}
bool Animator::IsTriggerSet(int nameHash) const {
    return Read(nameHash, {}, EAnimatorParameterType::Trigger).B;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return Read(StringToHash(name), name, EAnimatorParameterType::Trigger).B;
}

// ---------------------------------------------------------------------------------------------------------------
// States

bool Animator::HasState(int stateHash) const {
    return m_Controller && m_Controller->FindState(stateHash) >= 0;
}

bool Animator::HasState(std::string_view state) const {
    return HasState(StringToHash(state));
}

void Animator::Play(int stateHash, float normalizedTime) {
    PlayState(stateHash, {}, normalizedTime);
}
void Animator::Play(std::string_view state, float normalizedTime) {
    PlayState(StringToHash(state), state, normalizedTime);
}

// Switches at once, dropping a running cross-fade. An unknown state is reported once and leaves
// the current one playing.
void Animator::PlayState(int stateHash, std::string_view name, float normalizedTime) {
    if (!m_Controller) return;
    int state = m_Controller->FindState(stateHash);
    if (state < 0) {
        if (FirstReport(stateHash)) {
            Report(name.empty() ? "no state with hash " + std::to_string(stateHash) + " to play"
                                : "no state \"" + std::string(name) + "\" to play");
        }
        return;
    }
    // Negative and non-finite starts become 0. A start of 0.5 in a state of length 2 gives a time
    // of 1.0.
    float start = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    m_Current = Playing{state, double(start) * m_Controller->StateLength(state), true};
    m_InTransition = false;
    // Lets an Update that is in the middle of firing events notice that the state was replaced,
    // even by the same state restarted.
    ++m_StateChanges;
}

int Animator::CurrentStateHash() const {
    if (!m_Controller || m_Current.State < 0) return 0;
    return m_Controller->States()[size_t(m_Current.State)].NameHash;
}

std::string_view Animator::CurrentStateName() const {
    if (!m_Controller || m_Current.State < 0) return {};
    return m_Controller->States()[size_t(m_Current.State)].Name;
}

int Animator::NextStateHash() const {
    if (!m_Controller || !m_InTransition) return 0;
    return m_Controller->States()[size_t(m_Next.State)].NameHash;
}

// Counts passes as well as progress: time 5 in a state of length 2 gives 2.5, halfway through the
// third pass. The state must be valid and its length not zero.
double Animator::Normalized(const Playing& p) const {
    return p.Time / m_Controller->StateLength(p.State);
}

float Animator::NormalizedTime() const {
    if (!m_Controller || m_Current.State < 0) return 0.0f;
    return float(Normalized(m_Current));
}

// ---------------------------------------------------------------------------------------------------------------
// The frame

void Animator::Update(float dt) {
    if (!m_Controller || m_Current.State < 0) return;
    // Targets are raw pointers, so they are looked up again after any change of the hierarchy
    // version, before this frame uses them.
    if (!m_Bound || m_BoundVersion != SceneObject::HierarchyVersion()) Bind();
    // An unusable or negative dt counts as no time passed; the rest of the frame still runs.
    double step = std::isfinite(dt) && dt > 0.0f ? double(dt) * m_Speed : 0.0;
    // Taken before any event fires. A different count later means an event method called Play or
    // reset the animator, and the times read here belong to the old state.
    uint32_t changes = m_StateChanges;

    const AnimatorState& state = m_Controller->States()[size_t(m_Current.State)];
    double n0 = Normalized(m_Current);
    bool fresh = m_Current.Fresh;
    double from = m_Current.Time;
    // Time moves before the events fire, so a method that calls Play replaces the advanced time
    // and its own start time survives.
    m_Current.Time += step * state.Speed;
    m_Current.Fresh = false;
    // False also means that an event changed the state. Only a disabled animator leaves here;
    // after a state change the new state is still posed this frame.
    if (!FireEvents(Playing{m_Current.State, from, fresh}, from, m_Current.Time)) {
        if (!IsActiveAndEnabled()) return;
    }
    if (changes == m_StateChanges) {
        // Both states advance and fire events during a cross-fade. No transition is looked for
        // until it ends, so a trigger set meanwhile waits; Play can still cut in.
        if (m_InTransition) {
            const AnimatorState& next = m_Controller->States()[size_t(m_Next.State)];
            double nextFrom = m_Next.Time;
            bool nextFresh = m_Next.Fresh;
            m_Next.Time += step * next.Speed;
            m_Next.Fresh = false;
            if (!FireEvents(Playing{m_Next.State, nextFrom, nextFresh}, nextFrom, m_Next.Time) && !IsActiveAndEnabled())
                return;
            if (changes == m_StateChanges) {
                // The fade follows the animator's speed but not the speeds of the two states.
                m_FadeTime += float(step);
                if (m_FadeTime >= m_FadeDuration) {
                    // The incoming state keeps the time it gathered during the fade, so its clip
                    // runs on without a jump.
                    m_Current = m_Next;
                    m_InTransition = false;
                    ++m_StateChanges;
                }
            }
        } else {
            // Passes the span covered this frame, so that an exit time lying between two frames is
            // not missed.
            TryTransitions(n0, Normalized(m_Current), fresh);
        }
    }
    ApplyPose();
}

// Fires the events passed between two times of a state. Returns false as soon as an event disabled
// the animator or changed its state, because the remaining events belong to a state no longer
// playing.
bool Animator::FireEvents(const Playing& p, double from, double to) {
    const AnimatorState& state = m_Controller->States()[size_t(p.State)];
    if (state.Clip < 0) return true;
    const AnimationClip& clip = m_Controller->Clips()[size_t(state.Clip)];
    // A state running backwards fires nothing.
    if (clip.Events.empty() || to < from) return true;
    uint32_t changes = m_StateChanges;
    // The window excludes its start and includes its end, so an event exactly on a frame boundary
    // fires once. A fresh state includes the start too, since no earlier frame covered it.
    auto due = [&](double at) { return (at > from || (p.Fresh && at >= from)) && at <= to; };
    if (!m_Controller->StateLoops(p.State)) {
        for (const AnimationEvent& event : clip.Events) {
            // An event placed after the clip's end is pulled back to it: 1.2 in a clip of length 1
            // fires at 1.0.
            if (!due(std::min(double(event.Time), double(clip.Length)))) continue;
            if (!SendEvent(event) || changes != m_StateChanges) return false;
        }
        return true;
    }
    // A looping clip fires its events once per pass; a long frame may cover several passes (at most a few).
    double length = clip.Length;
    // With length 2, going from 1.5 to 4.25 visits cycles 0 to 2. An event at 0.5 gives 0.5, 2.5
    // and 4.5, and only 2.5 is due.
    double firstCycle = std::floor(from / length);
    // Later passes are dropped, not postponed, because the next frame starts from the full new
    // time. Going from 1.5 to 30 with length 2 stops after cycle 4, at 10.
    double lastCycle = std::min(std::floor(to / length), firstCycle + 4.0);
    for (double cycle = firstCycle; cycle <= lastCycle; cycle += 1.0) {
        for (const AnimationEvent& event : clip.Events) {
            double at = cycle * length + std::min(double(event.Time), length);
            if (!due(at)) continue;
            if (!SendEvent(event) || changes != m_StateChanges) return false;
        }
    }
    return true;
}

// Calls the event's method on every component of the animator's object. False when the call switched the
// animator off (the caller stops there).
bool Animator::SendEvent(const AnimationEvent& event) {
    SceneObject* object = GetObject();
    bool received = false;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        // The call stands left of the or, so that every component gets the event even after one
        // has accepted it.
        received = object->GetComponentAt(i)->InvokeMethod(event.Function) || received;
        // Checked after each call: a method that switches the animator off also keeps the event
        // from the remaining components.
        if (!IsActiveAndEnabled()) return false;
    }
    // Keys of their own, apart from the parameter and state hashes.
    if (!received && FirstReport(StringToHash(event.Function) ^ 0x45564e54)) {
        Report("no component here has a method \"" + event.Function + "\" for the animation event");
    }
    return true;
}

// Tells whether the exit time was reached, with n0 and n1 as the normalized times before and after
// this frame's step.
bool Animator::ExitTimeReached(const AnimatorTransition& t, double n0, double n1, bool fresh) const {
    auto after = [&](double at) { return at > n0 || (fresh && at >= n0); };
    bool loops = m_Controller->StateLoops(m_Current.State);
    // Stays true from the exit time on, so a condition that becomes true later can still start the
    // transition.
    if (!loops) return n1 >= t.ExitTime;
    // From 1 on, the exit time is one moment counted over all passes, true only in the frame that
    // crosses it.
    if (t.ExitTime >= 1.0f) return after(t.ExitTime) && n1 >= t.ExitTime;
    // A looping state reaches a fractional exit time once per pass.
    double pass = std::floor(n1 - t.ExitTime);
    // The pass is the latest one whose exit point has been reached. For exit time 0.75, a step
    // from 1.7 to 1.8 gives pass 1 and the point 1.75, which was crossed; the next step from 1.8
    // to 1.9 gives the same point, now behind. Before the first exit point the pass is negative.
    return pass >= 0.0 && after(pass + t.ExitTime);
}

// All conditions must hold; a transition without conditions passes.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.Conditions) {
        const Value& v = m_Values[size_t(c.Parameter)];
        EAnimatorParameterType type = m_Controller->Parameters()[size_t(c.Parameter)].Type;
        float number = type == EAnimatorParameterType::Float ? v.F : float(v.I);
        bool holds = false;
        switch (c.Mode) {
        case EConditionMode::If:
            holds = v.B;
            break;
        case EConditionMode::IfNot:
            holds = !v.B;
            break;
        case EConditionMode::Greater:
            holds = number > c.Threshold;
            break;
        case EConditionMode::Less:
            holds = number < c.Threshold;
            break;
        case EConditionMode::Equals:
            // The threshold is stored as a float and rounded to the nearest integer, so 2.6
            // compares as 3.
            holds = v.I == int(std::lround(c.Threshold));
            break;
        case EConditionMode::NotEqual:
            holds = v.I != int(std::lround(c.Threshold));
            break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TryTransitions(double n0, double n1, bool fresh) {
    // Nothing to search if the last attempt failed, no exit time was involved, and neither the
    // state nor a value has changed since.
    if (m_NoTransitionYet && m_TriedStateChanges == m_StateChanges && m_TriedValueChanges == m_ValueChanges) return;
    const auto& all = m_Controller->Transitions();
    bool timed = false;
    auto fits = [&](const AnimatorTransition& t) {
        if (t.From == AnimatorTransition::ANY_STATE && t.To == m_Current.State && !t.CanTransitionToSelf) return false;
        // Noted before the exit time is tested, since even a failed test may succeed later through
        // time alone.
        timed = timed || t.HasExitTime;
        if (t.HasExitTime && !ExitTimeReached(t, n0, n1, fresh)) return false;
        return ConditionsHold(t);
    };
    // Cleared first because a transition that fits returns from the loops below and must not leave
    // an old verdict behind.
    m_NoTransitionYet = false;
    // Transitions from any state take precedence over the state's own; within each list the first
    // that fits wins.
    for (int index : m_Controller->AnyStateTransitions()) {
        if (fits(all[size_t(index)])) return StartTransition(all[size_t(index)]);
    }
    for (int index : m_Controller->States()[size_t(m_Current.State)].Transitions) {
        if (fits(all[size_t(index)])) return StartTransition(all[size_t(index)]);
    }
    m_NoTransitionYet = !timed;
    m_TriedStateChanges = m_StateChanges;
    m_TriedValueChanges = m_ValueChanges;
}

void Animator::StartTransition(const AnimatorTransition& t) {
    // Only the transition actually taken consumes its triggers. Writing the values directly is
    // enough, as the state change counted below already forces a new search.
    for (const AnimatorCondition& c : t.Conditions) {
        if (m_Controller->Parameters()[size_t(c.Parameter)].Type == EAnimatorParameterType::Trigger)
            m_Values[size_t(c.Parameter)].B = false;
    }
    // The offset is a fraction of the target state: 0.25 of length 4 starts at 1.0.
    Playing target{t.To, double(t.Offset) * m_Controller->StateLength(t.To), true};
    ++m_StateChanges;
    // Without a duration the target becomes current immediately, and ApplyPose shows it in the
    // same frame.
    if (t.Duration <= 0.0f) {
        m_Current = target;
        m_InTransition = false;
        return;
    }
    m_Next = target;
    m_InTransition = true;
    m_FadeTime = 0.0f;
    m_FadeDuration = t.Duration;
}

// ---------------------------------------------------------------------------------------------------------------
// Pose

void* Animator::FindTarget(const AnimationBinding& b) const {
    SceneObject* object = b.Path.empty() ? GetObject() : GetObject()->FindChild(b.Path);
    if (!object) return nullptr;
    switch (b.Property) {
    case ETrackProperty::Position:
    case ETrackProperty::Rotation:
    case ETrackProperty::Scale:
        return &object->GetTransform();
    case ETrackProperty::Active:
        return object;
    case ETrackProperty::Color:
    case ETrackProperty::Float:
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* c = object->GetComponentAt(i);
            if (c->TypeName() != b.Component) continue;
            FieldAddress finder(b.Field, b.Property);
            c->Fields(finder);
            // The first component of the type decides; if it lacks the field, a second one of the
            // same type is not tried.
            return finder.Found;
        }
        return nullptr;
    }
    return nullptr;
}

void Animator::Bind() {
    const auto& bindings = m_Controller->Bindings();
    m_OnlyDrawnTargets = 0;
    for (size_t i = 0; i < bindings.size(); ++i) {
        m_Targets[i].Pointer = FindTarget(bindings[i]);
        ETrackProperty property = bindings[i].Property;
        bool placement = property == ETrackProperty::Position || property == ETrackProperty::Rotation ||
                         property == ETrackProperty::Scale;
        // Placement is tested first because only then does the pointer lead to a Transform. Active
        // flags and fields are never marked, so they are written even when drawn-only targets are
        // skipped.
        m_Targets[i].OnlyDrawn = placement && m_Targets[i].Pointer &&
                                 OnlyDrawn(static_cast<const Transform*>(m_Targets[i].Pointer)->GetObject());
        if (m_Targets[i].OnlyDrawn) ++m_OnlyDrawnTargets;
        // The key depends on the index, so each missing binding is reported once, however often
        // the hierarchy changes.
        if (!m_Targets[i].Pointer && FirstReport(int(0x42494e44u + uint32_t(i)))) {
            const AnimationBinding& b = bindings[i];
            Report("nothing to animate at \"" + b.Path + "\"" +
                   (b.Component.empty() ? std::string() : " (" + b.Component + "." + b.Field + ")"));
        }
    }
    m_Bound = true;
    m_BoundVersion = SceneObject::HierarchyVersion();
    // The held versions were taken from the former targets and say nothing about the new ones.
    m_PoseHeld = false;
}

// Fills values and flags only for the bindings this state's clip drives. A state without a clip
// sets no flag, which leaves its targets as they are.
void Animator::Sample(const Playing& p, std::vector<Vector4>& values, std::vector<uint8_t>& has) {
    const AnimatorState& state = m_Controller->States()[size_t(p.State)];
    if (state.Clip < 0) return;
    const AnimationClip& clip = m_Controller->Clips()[size_t(state.Clip)];
    double t = p.Time;
    if (m_Controller->StateLoops(p.State)) {
        // For length 2 and time 5 a loop samples at 1, while a clip that ends stays at 2. Wrapping
        // happens in double, before the narrowing to float, so long-running loops keep their
        // precision.
        t = std::fmod(t, double(clip.Length));
    } else {
        t = std::min(t, double(clip.Length));
    }
    for (const AnimationTrack& track : clip.Tracks) {
        if (!Posed(m_Targets[size_t(track.Binding)])) continue;
        values[size_t(track.Binding)] = track.Sample(float(t));
        has[size_t(track.Binding)] = 1;
    }
}

bool Animator::Posed(const Target& target) const {
    return !target.OnlyDrawn || !SkipsDrawnOnly();
}

// Without a GL context nothing is drawn, so a looping pose of objects that only draw can be left
// out. States that end are still posed.
bool Animator::SkipsDrawnOnly() const {
    return !Screen::HasGL() && Idling();
}

// Playing a loop (a guard's walk, a gift's turn) rather than a move that ends somewhere (doors sliding open).
bool Animator::Idling() const {
    // During a cross-fade both states must loop, otherwise the pose of the ending move would be
    // lost.
    return m_Controller->StateLoops(m_Current.State) && (!m_InTransition || m_Controller->StateLoops(m_Next.State));
}

// True while writing the pose again would change nothing. A new state, a cross-fade or a change in
// GL availability, which alters the tracks sampled, ends the hold.
bool Animator::PoseStillHeld() const {
    if (!m_PoseHeld || m_InTransition || m_HeldChanges != m_StateChanges || m_HeldDrawing != Screen::HasGL())
        return false;
    for (size_t i = 0; i < m_HasA.size(); ++i) {
        // A differing version means something else moved the transform, so the pose has to be
        // written again. The cast is valid because HoldPose accepts placement targets only.
        if (m_HasA[i] && m_Targets[i].Pointer &&
            static_cast<const Transform*>(m_Targets[i].Pointer)->Version() != m_HeldVersions[i])
            return false;
    }
    return true;
}

// Called after a pose that wrote nothing: a still clip of transforms only, out of any cross-fade, holds from here.
void Animator::HoldPose() {
    const AnimatorState& state = m_Controller->States()[size_t(m_Current.State)];
    if (m_InTransition || state.Clip < 0 || !m_Controller->Clips()[size_t(state.Clip)].Still) return;
    const auto& bindings = m_Controller->Bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        if (!m_HasA[i] || !m_Targets[i].Pointer) continue;
        ETrackProperty property = bindings[i].Property;
        // Flags and fields have no version here to reveal an outside change, so a clip that drives
        // one is written every frame.
        if (property != ETrackProperty::Position && property != ETrackProperty::Rotation &&
            property != ETrackProperty::Scale)
            return;
        m_HeldVersions[i] = static_cast<const Transform*>(m_Targets[i].Pointer)->Version();
    }
    m_PoseHeld = true;
    m_HeldChanges = m_StateChanges;
    m_HeldDrawing = Screen::HasGL();
}

void Animator::ApplyPose() {
    // Every target may be skipped, which spares the sampling altogether.
    if (m_OnlyDrawnTargets == m_Targets.size() && SkipsDrawnOnly()) return;
    if (PoseStillHeld()) return;
    m_PoseHeld = false;
    bool wrote = false;
    // Sample only sets flags, so those of the previous frame must go first; old sample values may
    // stay, as they are read only under a flag.
    std::fill(m_HasA.begin(), m_HasA.end(), 0);
    std::fill(m_HasB.begin(), m_HasB.end(), 0);
    Sample(m_Current, m_SampleA, m_HasA);
    float weight = 0.0f;
    if (m_InTransition) {
        Sample(m_Next, m_SampleB, m_HasB);
        // A fade 0.1 s into 0.4 s has weight 0.25.
        weight = m_FadeDuration > 0.0f ? std::clamp(m_FadeTime / m_FadeDuration, 0.0f, 1.0f) : 1.0f;
    }
    const auto& bindings = m_Controller->Bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        if ((!m_HasA[i] && !m_HasB[i]) || !m_Targets[i].Pointer) continue;
        // A target driven by just one of the two states takes that value unblended, for the whole
        // fade. With both, 2 and 6 at weight 0.25 give 3.
        bool both = m_HasA[i] && m_HasB[i];
        const Vector4& a = m_HasA[i] ? m_SampleA[i] : m_SampleB[i];
        const Vector4& b = m_HasB[i] ? m_SampleB[i] : m_SampleA[i];
        Vector4 v = both ? a + (b - a) * weight : a;
        switch (bindings[i].Property) {
        case ETrackProperty::Position: {
            Transform* t = static_cast<Transform*>(m_Targets[i].Pointer);
            Vector3 p(v);
            // Unchanged placement is not written, so wrote stays false and a still clip can reach
            // HoldPose.
            if (t->LocalPosition() != p) {
                t->SetLocalPosition(p);
                wrote = true;
            }
            break;
        }
        case ETrackProperty::Rotation: {
            Transform* t = static_cast<Transform*>(m_Targets[i].Pointer);
            PoseRotation& r = m_Rotations[i];
            float w = both ? weight : 0.0f;
            // The conversion from angles is repeated only when a sample or the weight differs from
            // the last one, which spares still and slow tracks the trigonometry.
            if (r.Weight != w || r.From != a || r.To != b) {
                // Two states blend as rotations, not as angles: each side is converted first, then
                // interpolated on the sphere.
                r.Rotation = both ? Math::Slerp(Math::Euler(Vector3(a)), Math::Euler(Vector3(b)), weight)
                                  : Math::Euler(Vector3(a));
                r.From = a;
                r.To = b;
                r.Weight = w;
            }
            if (t->LocalRotation() != r.Rotation) {
                t->SetLocalRotation(r.Rotation);
                wrote = true;
            }
            break;
        }
        case ETrackProperty::Scale: {
            Transform* t = static_cast<Transform*>(m_Targets[i].Pointer);
            Vector3 s(v);
            if (t->LocalScale() != s) {
                t->SetLocalScale(s);
                wrote = true;
            }
            break;
        }
        case ETrackProperty::Active: {
            // An on/off switch takes the incoming state's value as soon as the cross-fade starts.
            bool on = (m_HasB[i] ? m_SampleB[i].x : m_SampleA[i].x) >= 0.5f;
            static_cast<SceneObject*>(m_Targets[i].Pointer)->SetActive(on);
            break;
        }
        // Fields are written straight into the component without counting as wrote; HoldPose turns
        // down clips with such tracks itself.
        case ETrackProperty::Color:
            *static_cast<Color*>(m_Targets[i].Pointer) = Color{v.x, v.y, v.z, v.w};
            break;
        case ETrackProperty::Float:
            *static_cast<float*>(m_Targets[i].Pointer) = v.x;
            break;
        }
    }
    // Holding starts one frame after the last write at the earliest, once every placement was
    // found already in position.
    if (!wrote) HoldPose();
}

} // namespace engine
