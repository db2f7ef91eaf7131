#pragma once
// A guard's tuning, set on its template: how far and wide it sees and hears, how long it remembers, how it idles,
// searches and catches, its animator parameters, moods and voice lines.
#include <string>

#include "core/FloatRange.h"
#include "core/Sounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

// One animator parameter as the guard's states use it. A hash of 0 names no parameter.
struct AnimParamInfo {
    static constexpr int FLOAT = 1, INT = 3, BOOL = 4, TRIGGER = 9; // values of Type

    std::string Name; // the parameter's name, for people reading the data
    int NameHash = 0; // engine::Animator::StringToHash(Name); 0: none
    int Type = FLOAT;

    bool IsUsable() const { return NameHash != 0; }
    void Fields(engine::FieldVisitor& v);
};

struct AnimParamMap {
    AnimParamInfo Idle, Attack, Move, Dead, IdleAlerted, MoveAlerted;
    void Fields(engine::FieldVisitor& v);
};

class AIConfig : public engine::Component {
public:
    float MaxHealth = 100.0f;
    float SightRange = 20.0f;               // m
    float SightAngle = 45.0f;               // degrees, the whole horizontal field of view
    float HearingRange = 60.0f;             // m
    float ReportTargetDistance = 20.0f;     // m within which sightings are shared with other guards
    float ReportTargetLostDistance = 20.0f; // m
    float VisualTargetLifetime = 30.0f;     // s
    float NoiseTargetLifetime = 30.0f;      // s
    float PursuitStopDistance = 1.5f;       // m: arrival distance of the states' walks
    float CatchRange = 2.0f;                // m
    FloatRange IdleDuration{5.0f, 20.0f};   // s
    FloatRange IdleLookAtDuration{2.0f, 5.0f};
    float IdleRotationSpeed = 100.0f; // degrees/s
    FloatRange AlertDuration{20.0f, 40.0f};
    FloatRange AlertLookAtDuration{5.0f, 10.0f};
    FloatRange AlertGoToDuration{5.0f, 10.0f};
    FloatRange AlertSeekingRange{3.0f, 5.0f};
    float AlertRotationSpeed = 150.0f;   // degrees/s
    float SuspicionChargeTime = 3.0f;    // s to fill suspicion at the sight range
    float SuspicionDischargeTime = 5.0f; // s to empty full suspicion
    const engine::Template* CharmedEffect = nullptr;
    AnimParamMap AnimMapping;
    std::string AlertEmoteID;
    std::string AttackEmoteID;
    std::string CharmedEmoteID;
    Sounds IdleSounds;
    Sounds PatrolSounds;

    void Fields(engine::FieldVisitor& v) override;
};
