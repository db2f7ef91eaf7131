/*
 * Builds an AnimatorController from the text of a data file. Parse turns the text into a document
 * and hands its root to a Loader, which fills the controller's lists in order: parameters, clips,
 * states, the default state, transitions. The order matters because names in the file become
 * indices into lists filled earlier: a state looks up its clip, a condition its parameter, a
 * transition its states. A faulty entry is logged with its place in the file and mostly skipped
 * while the rest loads; text that doesn't parse, a root that isn't an object or a controller
 * without states yields null instead.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/DataNode.h"
#include "engine/scene/DataReader.h"

namespace engine {

namespace {

// A word of the file format and the enumerator it stands for, kept as an int so that one Lookup
// and one Choices serve tables of different enums. The caller casts the result back to its enum.
struct NamedValue {
    const char* Name;
    int Value;
};

constexpr NamedValue PARAMETER_TYPES[] = {{"float", int(EAnimatorParameterType::Float)},
                                          {"int", int(EAnimatorParameterType::Int)},
                                          {"bool", int(EAnimatorParameterType::Bool)},
                                          {"trigger", int(EAnimatorParameterType::Trigger)}};
constexpr NamedValue CONDITION_MODES[] = {
    {"if", int(EConditionMode::If)},           {"ifNot", int(EConditionMode::IfNot)},
    {"greater", int(EConditionMode::Greater)}, {"less", int(EConditionMode::Less)},
    {"equals", int(EConditionMode::Equals)},   {"notEqual", int(EConditionMode::NotEqual)}};
constexpr NamedValue PROPERTIES[] = {
    {"position", int(ETrackProperty::Position)}, {"rotation", int(ETrackProperty::Rotation)},
    {"scale", int(ETrackProperty::Scale)},       {"active", int(ETrackProperty::Active)},
    {"color", int(ETrackProperty::Color)},       {"float", int(ETrackProperty::Float)}};
constexpr NamedValue INTERPOLATIONS[] = {{"linear", int(EInterpolation::Linear)},
                                         {"step", int(EInterpolation::Step)},
                                         {"smooth", int(EInterpolation::Smooth)}};

// Exact, case-sensitive match. `out` is written only when the name is found, so a caller that goes
// on after a failure keeps the value it put there first.
template <size_t N> bool Lookup(const NamedValue (&table)[N], const std::string& name, int& out) {
    for (const NamedValue& entry : table) {
        if (name == entry.Name) {
            out = entry.Value;
            return true;
        }
    }
    return false;
}

// Joins a table's names for error messages, so that the text follows the table: PARAMETER_TYPES
// gives "float, int, bool, trigger".
template <size_t N> std::string Choices(const NamedValue (&table)[N]) {
    std::string list;
    for (const NamedValue& entry : table)
        list += (list.empty() ? "" : ", ") + std::string(entry.Name);
    return list;
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

} // namespace

// Fills one controller during one Load call. Being nested, it can write the controller's private
// lists. It keeps references to the controller and the source name, so both must outlive it.
class AnimatorController::Loader {
public:
    Loader(AnimatorController& c, const std::string& source) : m_C(c), m_Source(source) {}

    // Returns false only when nothing usable can come out: a root that isn't an object, or no
    // state left after reading. Other errors are logged and loading goes on, so one load reports
    // as many of them as it can.
    bool Load(const DataNode& root) {
        if (!root.IsObject()) return Fail("", "the file must hold an object");
        for (const std::string& key : root.Keys()) {
            // An unknown key is logged but doesn't stop the load, which makes a misspelt section
            // visible. "about" is accepted here and read nowhere in the loader.
            if (key != "about" && key != "parameters" && key != "states" && key != "default" && key != "transitions" &&
                key != "clips")
                Error("", "unknown key " + Quote(key));
        }
        ReadParameters(root.Get("parameters"));
        ReadClips(root.Get("clips"));
        ReadStates(root.Get("states"));
        // Tested after reading, so a "states" list whose entries were all refused fails like a
        // missing one. The default state and the transitions need a state to point at.
        if (m_C.m_States.empty()) return Fail("states", "a controller needs at least one state");
        ReadDefault(root.Get("default"));
        ReadTransitions(root.Get("transitions"));
        return true;
    }

private:
    // Writes "source: place: what", leaving the place out when it is empty, as for errors about
    // the whole file.
    void Error(const std::string& place, const std::string& what) {
        Log::Error(m_Source + ": " + (place.empty() ? "" : place + ": ") + what);
    }
    // Logs like Error and gives back false, so that a caller can write `return Fail(...)` or `ok =
    // Fail(...)` in one step.
    bool Fail(const std::string& place, const std::string& what) {
        Error(place, what);
        return false;
    }
    // Names a list entry by its index in the file, counted from 0. Places are chained from such
    // parts: the third key of the first track of clip "open" is "clips.open.tracks[0].keys[2]".
    static std::string At(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

    bool ReadName(const DataNode& node, const std::string& place, std::string& out) {
        if (!node.Get("name").Read(out) || out.empty()) {
            Error(place, "needs a \"name\"");
            return false;
        }
        return true;
    }

    // A missing list is fine and leaves the controller without parameters; a list of the wrong
    // kind is an error. Entries that are refused take no index, so the position in m_Parameters
    // can be lower than the one in the file.
    void ReadParameters(const DataNode& list) {
        if (!list.IsValid()) return;
        if (!list.IsArray()) return (void)Error("parameters", "must be an array");
        for (size_t i = 0; i < list.Size(); ++i) {
            DataNode node = list.At(i);
            std::string place = At("parameters", i);
            AnimatorParameter p;
            if (!ReadName(node, place, p.Name)) continue;
            // A parameter without a "type" is a float.
            std::string type = node.Get("type").AsString("float");
            int typeValue = 0;
            if (!Lookup(PARAMETER_TYPES, type, typeValue)) {
                Error(place, "unknown type " + Quote(type) + " (one of " + Choices(PARAMETER_TYPES) + ")");
                continue;
            }
            p.Type = EAnimatorParameterType(typeValue);
            p.NameHash = Animator::StringToHash(p.Name);
            // Compared by hash, not by name, because the animator finds parameters by hash: two
            // names with the same hash couldn't be told apart there. The first one in the file
            // stays.
            if (m_C.FindParameter(p.NameHash) >= 0) {
                Error(place, "a second parameter named " + Quote(p.Name));
                continue;
            }
            DataNode def = node.Get("default");
            bool ok = true;
            if (def.IsValid()) {
                switch (p.Type) {
                case EAnimatorParameterType::Float:
                    ok = def.Read(p.DefaultFloat) && std::isfinite(p.DefaultFloat);
                    break;
                case EAnimatorParameterType::Int:
                    ok = def.Read(p.DefaultInt);
                    break;
                case EAnimatorParameterType::Bool:
                    ok = def.Read(p.DefaultBool);
                    break;
                case EAnimatorParameterType::Trigger:
                    // A trigger takes no default: giving one, even false, is reported.
                    ok = false;
                    break;
                }
                // Only logged; the parameter is still added, so conditions that name it keep
                // working.
                if (!ok) Error(place, "the default of " + Quote(p.Name) + " does not fit its type " + type);
            }
            m_C.m_Parameters.push_back(std::move(p));
        }
    }

    int FindClip(const std::string& name) const {
        for (size_t i = 0; i < m_C.m_Clips.size(); ++i) {
            if (m_C.m_Clips[i].Name == name) return int(i);
        }
        return -1;
    }

    int FindStateByName(const std::string& name) const {
        for (size_t i = 0; i < m_C.m_States.size(); ++i) {
            if (m_C.m_States[i].Name == name) return int(i);
        }
        return -1;
    }

    // Clips must be read before states, which refer to them by index. A clip's name is its key in
    // the object.
    void ReadClips(const DataNode& clips) {
        if (!clips.IsValid()) return;
        if (!clips.IsObject()) return (void)Error("clips", "must be an object of clips by name");
        for (const std::string& name : clips.Keys()) {
            DataNode node = clips.Get(name);
            std::string place = "clips." + name;
            AnimationClip clip;
            clip.Name = name;
            if (!node.IsObject()) {
                Error(place, "must be an object");
                continue;
            }
            node.Get("loop").Read(clip.Loop);
            ReadTracks(node.Get("tracks"), place, clip);
            ReadEvents(node.Get("events"), place, clip);
            float lastKey = 0.0f;
            // The length defaults to the latest key or event: keys up to 1.0 s and an event at 1.5
            // s give 1.5. Keys are sorted by time and ReadTracks drops tracks without keys, so
            // `back()` exists and is a track's latest key. A clip with neither gets length 0.
            for (const AnimationTrack& track : clip.Tracks)
                lastKey = std::max(lastKey, track.Keys.back().Time);
            for (const AnimationEvent& event : clip.Events)
                lastKey = std::max(lastKey, event.Time);
            clip.Length = lastKey;
            // A clip is still when, within each track, all keys hold the same value, so its pose
            // doesn't depend on the time. Different tracks may hold different values, and a clip
            // without tracks counts as still too.
            clip.Still = std::all_of(clip.Tracks.begin(), clip.Tracks.end(), [](const AnimationTrack& track) {
                return std::all_of(track.Keys.begin(), track.Keys.end(),
                                   [&](const AnimationKey& key) { return key.Value == track.Keys.front().Value; });
            });
            // An explicit "length" replaces the derived one. Writing `!(x >= 0)` instead of `x <
            // 0` also refuses NaN. The failed read may have changed clip.Length, so the derived
            // length is put back.
            if (node.Has("length") && (!node.Get("length").Read(clip.Length) || !(clip.Length >= 0.0f))) {
                Error(place, "\"length\" must be a number of seconds from 0 on");
                clip.Length = lastKey;
            }
            m_C.m_Clips.push_back(std::move(clip));
        }
    }

    // Packs a key's value into a Vector4 whatever the property, so that tracks of all kinds share
    // one key type. False means that the node doesn't fit the property, and the caller drops the
    // key.
    bool ReadValue(const DataNode& node, ETrackProperty property, Vector4& out) {
        switch (property) {
        case ETrackProperty::Position:
        case ETrackProperty::Rotation:
        case ETrackProperty::Scale: {
            float v[3];
            if (!DataReader::ReadFloats(node, v, 3)) return false;
            // Rotation stays the three numbers of the file here, with no conversion to a
            // quaternion. The fourth component is a fixed 0, so comparing whole vectors, as the
            // stillness test does, compares just these three.
            out = Vector4(v[0], v[1], v[2], 0.0f);
            return true;
        }
        case ETrackProperty::Active: {
            bool b = false;
            if (!node.Read(b)) return false;
            // On and off become 1 and 0.
            out = Vector4(b ? 1.0f : 0.0f);
            return true;
        }
        case ETrackProperty::Color: {
            Color c;
            if (!DataReader::ReadColor(node, c)) return false;
            out = Vector4(c.r, c.g, c.b, c.a);
            return true;
        }
        case ETrackProperty::Float: {
            float f = 0.0f;
            if (!node.Read(f) || !std::isfinite(f)) return false;
            out = Vector4(f);
            return true;
        }
        }
        return false;
    }

    // Gives the index of a binding, adding it when no equal one is there. Tracks of different
    // clips that drive the same path, property, component and field share one index: if "idle" and
    // "walk" both move the position of "Arm", there is one binding for both. The search is linear,
    // which costs time only while loading.
    int Bind(const AnimationBinding& b) {
        auto& list = m_C.m_Bindings;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].Path == b.Path && list[i].Property == b.Property && list[i].Component == b.Component &&
                list[i].Field == b.Field)
                return int(i);
        }
        list.push_back(b);
        return int(list.size() - 1);
    }

    void ReadTracks(const DataNode& tracks, const std::string& clipPlace, AnimationClip& clip) {
        if (!tracks.IsValid()) return;
        if (!tracks.IsArray()) return (void)Error(clipPlace + ".tracks", "must be an array");
        for (size_t i = 0; i < tracks.Size(); ++i) {
            DataNode node = tracks.At(i);
            std::string place = clipPlace + "." + At("tracks", i);
            AnimationBinding binding;
            node.Get("path").Read(binding.Path);
            std::string property = node.Get("property").AsString();
            int propertyValue = 0;
            if (!Lookup(PROPERTIES, property, propertyValue)) {
                Error(place, "unknown property " + Quote(property) + " (one of " + Choices(PROPERTIES) + ")");
                continue;
            }
            binding.Property = ETrackProperty(propertyValue);
            // Only these two properties reach into a component's field; the others act on the
            // object itself and leave Component and Field empty. "field" may be left out for a
            // color, where it defaults to "Color", but not for a float.
            if (binding.Property == ETrackProperty::Color || binding.Property == ETrackProperty::Float) {
                binding.Component = node.Get("component").AsString();
                binding.Field = node.Get("field").AsString(binding.Property == ETrackProperty::Color ? "Color" : "");
                if (binding.Component.empty() || binding.Field.empty()) {
                    Error(place, "a " + property + " track needs a \"component\" type and a \"field\" name");
                    continue;
                }
            }
            AnimationTrack track;
            track.Property = binding.Property;
            std::string interpolation = node.Get("interpolation").AsString("linear");
            int interpolationValue = 0;
            // Unlike an unknown property, an unknown interpolation doesn't drop the track: it is
            // logged and the track goes on with the enumerator of value 0.
            if (!Lookup(INTERPOLATIONS, interpolation, interpolationValue)) {
                Error(place,
                      "unknown interpolation " + Quote(interpolation) + " (one of " + Choices(INTERPOLATIONS) + ")");
            }
            track.Interpolation = EInterpolation(interpolationValue);
            DataNode keys = node.Get("keys");
            // "keys" that are missing or not an array give no keys and end in the error below. A
            // bad key is skipped alone; the others of its track stay.
            for (size_t k = 0; keys.IsArray() && k < keys.Size(); ++k) {
                DataNode key = keys.At(k);
                AnimationKey parsed;
                if (!key.IsArray() || key.Size() != 2 || !key.At(0).Read(parsed.Time) || !(parsed.Time >= 0.0f) ||
                    !ReadValue(key.At(1), binding.Property, parsed.Value)) {
                    Error(place + "." + At("keys", k), "a key is [time in seconds, value of the " + property + "]");
                    continue;
                }
                track.Keys.push_back(parsed);
            }
            if (track.Keys.empty()) {
                Error(place, "a track needs at least one key");
                continue;
            }
            // Keys may stand in any order in the file. The stable sort keeps the file order of
            // keys with equal times, so two keys at 0.5 s that describe a jump don't change
            // places.
            std::stable_sort(track.Keys.begin(), track.Keys.end(),
                             [](const AnimationKey& a, const AnimationKey& b) { return a.Time < b.Time; });
            // Bound last, after the checks that can drop the track, so that a refused track leaves
            // no binding behind.
            track.Binding = Bind(binding);
            clip.Tracks.push_back(std::move(track));
        }
    }

    void ReadEvents(const DataNode& events, const std::string& clipPlace, AnimationClip& clip) {
        if (!events.IsValid()) return;
        if (!events.IsArray()) return (void)Error(clipPlace + ".events", "must be an array");
        for (size_t i = 0; i < events.Size(); ++i) {
            DataNode node = events.At(i);
            AnimationEvent event;
            if (!node.Get("time").Read(event.Time) || !(event.Time >= 0.0f) ||
                !node.Get("function").Read(event.Function) || event.Function.empty()) {
                Error(clipPlace + "." + At("events", i), "an event needs a \"time\" from 0 on and a \"function\" name");
                continue;
            }
            clip.Events.push_back(std::move(event));
        }
        // Sorted like the keys: events at the same time keep the order of the file.
        std::stable_sort(clip.Events.begin(), clip.Events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    }

    // Needs the clips to be in place. A state's index is its position among the accepted states,
    // and default and transitions store such indices.
    void ReadStates(const DataNode& list) {
        if (!list.IsValid()) return;
        if (!list.IsArray()) return (void)Error("states", "must be an array");
        for (size_t i = 0; i < list.Size(); ++i) {
            DataNode node = list.At(i);
            std::string place = At("states", i);
            AnimatorState state;
            if (!ReadName(node, place, state.Name)) continue;
            state.NameHash = Animator::StringToHash(state.Name);
            // Refused by hash for the same reason as parameters: states are also looked up by
            // hash.
            if (m_C.FindState(state.NameHash) >= 0) {
                Error(place, "a second state named " + Quote(state.Name));
                continue;
            }
            std::string clip;
            if (node.Get("clip").Read(clip) && !clip.empty()) {
                state.Clip = FindClip(clip);
                // FindClip's -1 stays in the state, which is kept so that transitions to and from
                // it still resolve.
                if (state.Clip < 0) Error(place, "unknown clip " + Quote(clip) + ": the state plays nothing");
            }
            if (node.Has("speed") && (!node.Get("speed").Read(state.Speed) || !(state.Speed >= 0.0f))) {
                Error(place, "\"speed\" must be a number from 0 on");
                state.Speed = 1.0f;
            }
            m_C.m_States.push_back(std::move(state));
        }
    }

    // Without a "default", or with an unknown name, m_DefaultState keeps its initial value.
    void ReadDefault(const DataNode& node) {
        if (!node.IsValid()) return;
        std::string name = node.AsString();
        int index = FindStateByName(name);
        if (index < 0)
            return (void)Error("default", "unknown state " + Quote(name) + ": the first state is the default");
        m_C.m_DefaultState = index;
    }

    bool ReadCondition(const DataNode& node, const std::string& place, AnimatorCondition& out) {
        std::string name, modeName;
        if (!node.IsArray() || node.Size() < 2 || node.Size() > 3 || !node.At(0).Read(name) ||
            !node.At(1).Read(modeName)) {
            Error(place, "a condition is [parameter, mode] or [parameter, mode, threshold]");
            return false;
        }
        // Stored as an index into m_Parameters, so parameters must be read before transitions.
        out.Parameter = m_C.FindParameter(Animator::StringToHash(name));
        if (out.Parameter < 0) {
            Error(place, "unknown parameter " + Quote(name));
            return false;
        }
        int mode = 0;
        if (!Lookup(CONDITION_MODES, modeName, mode)) {
            Error(place, "unknown mode " + Quote(modeName) + " (one of " + Choices(CONDITION_MODES) + ")");
            return false;
        }
        out.Mode = EConditionMode(mode);
        EAnimatorParameterType type = m_C.m_Parameters[size_t(out.Parameter)].Type;
        bool logical = out.Mode == EConditionMode::If || out.Mode == EConditionMode::IfNot;
        bool isLogical = type == EAnimatorParameterType::Bool || type == EAnimatorParameterType::Trigger;
        // If and IfNot take a bool or a trigger, Greater and Less a float or an int, Equals and
        // NotEqual an int only. So ["Speed", "equals", 1] is refused when "Speed" is a float.
        bool fits = logical ? isLogical
                    : (out.Mode == EConditionMode::Greater || out.Mode == EConditionMode::Less)
                        ? !isLogical
                        : type == EAnimatorParameterType::Int;
        if (!fits) {
            Error(place, "mode " + Quote(modeName) + " does not fit the parameter " + Quote(name));
            return false;
        }
        // The four comparing modes need a third element that is a finite number. If and IfNot may
        // carry one, but it isn't read.
        if (!logical && (node.Size() != 3 || !node.At(2).Read(out.Threshold) || !std::isfinite(out.Threshold))) {
            Error(place, "mode " + Quote(modeName) + " needs a threshold number");
            return false;
        }
        return true;
    }

    // Runs last, since it needs the final parameters and states. A transition is taken whole or
    // dropped whole.
    void ReadTransitions(const DataNode& list) {
        if (!list.IsValid()) return;
        if (!list.IsArray()) return (void)Error("transitions", "must be an array");
        for (size_t i = 0; i < list.Size(); ++i) {
            DataNode node = list.At(i);
            std::string place = At("transitions", i);
            AnimatorTransition t;
            std::string from = node.Get("from").AsString(), to = node.Get("to").AsString();
            // "any" is tested before the state names, so as a source it means any state even if a
            // state has that name. As a target it is looked up like other names.
            t.From = from == "any" ? AnimatorTransition::ANY_STATE : FindStateByName(from);
            t.To = FindStateByName(to);
            // Compares the text again, so that ANY_STATE isn't taken for a failed lookup, whatever
            // its number.
            if ((t.From < 0 && from != "any") || t.To < 0) {
                Error(place, "unknown state " + Quote(t.To < 0 ? to : from) + ": transition dropped");
                continue;
            }
            bool ok = true;
            DataNode when = node.Get("when");
            for (size_t c = 0; when.IsArray() && c < when.Size(); ++c) {
                AnimatorCondition condition;
                // Reading goes on after a bad condition, so that all of them are logged at once.
                // The transition is then dropped, because keeping it would leave it with fewer
                // conditions than the file asks for.
                if (ReadCondition(when.At(c), place + "." + At("when", c), condition)) {
                    t.Conditions.push_back(condition);
                } else {
                    ok = false;
                }
            }
            if (node.Has("exitTime")) {
                t.HasExitTime = node.Get("exitTime").Read(t.ExitTime) && t.ExitTime >= 0.0f;
                if (!t.HasExitTime) ok = Fail(place, "\"exitTime\" must be a number from 0 on");
            }
            if (node.Has("duration") && (!node.Get("duration").Read(t.Duration) || !(t.Duration >= 0.0f)))
                ok = Fail(place, "\"duration\" must be a number of seconds from 0 on");
            if (node.Has("offset") && (!node.Get("offset").Read(t.Offset) || !(t.Offset >= 0.0f)))
                ok = Fail(place, "\"offset\" must be a number from 0 on");
            node.Get("canTransitionToSelf").Read(t.CanTransitionToSelf);
            // With neither conditions nor an exit time, nothing would say when to take the
            // transition. The test for `ok` avoids this second message when an earlier error
            // already dooms it.
            if (ok && !t.HasExitTime && t.Conditions.empty())
                ok = Fail(place, "a transition needs conditions or an exit time");
            if (!ok) {
                Error(place, "transition dropped");
                continue;
            }
            // Transitions live in one list; the states and m_AnyState hold indices into it, each
            // in file order. The index is taken just before the push below, so dropped entries
            // leave no gaps: if transitions[1] of the file is refused, transitions[2] gets index
            // 1.
            int index = int(m_C.m_Transitions.size());
            if (t.From == AnimatorTransition::ANY_STATE) {
                m_C.m_AnyState.push_back(index);
            } else {
                m_C.m_States[size_t(t.From)].Transitions.push_back(index);
            }
            m_C.m_Transitions.push_back(std::move(t));
        }
    }

    AnimatorController& m_C;
    const std::string& m_Source;
};

// `source` is only a name for messages. The caller owns the result; null means that the reason has
// been logged. When Load fails, the half-filled controller is destroyed here and never handed out.
std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& source) {
    std::string error;
    std::unique_ptr<DataDocument> doc = DataDocument::Parse(text, source, &error);
    if (!doc) {
        Log::Error(error);
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>();
    Loader loader(*controller, source);
    if (!loader.Load(doc->Root())) return nullptr;
    return controller;
}

// Returns null when the file can't be read, and otherwise what Parse gives, with the path as the
// name in messages.
std::unique_ptr<AnimatorController> AnimatorController::LoadAsset(const std::string& path) {
    std::string text;
    if (!Assets::ReadFile(path, text)) return nullptr;
    return Parse(text, path);
}

// Index into m_Parameters, or -1. The loader also calls it while the list is still growing, to
// catch duplicates and to resolve conditions.
int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < m_Parameters.size(); ++i) {
        if (m_Parameters[i].NameHash == nameHash) return int(i);
    }
    return -1;
}

// Index into m_States, or -1. It compares hashes only, whereas the loader's FindStateByName
// compares the text itself.
int AnimatorController::FindState(int nameHash) const {
    for (size_t i = 0; i < m_States.size(); ++i) {
        if (m_States[i].NameHash == nameHash) return int(i);
    }
    return -1;
}

} // namespace engine
