/*
 * Lists the tuning values of a guard for the engine's field visitor, one key and one member at a
 * time. The visit nests: AIConfig hands over its AnimMapping, which hands over six parameters,
 * each with a name, a hash and a type. A member left out of these lists is not shown to the
 * visitor, so a visitor that fills in values would leave it at its default.
 */
#include "ai/AIConfig.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(AIConfig);

void AnimParamInfo::Fields(engine::FieldVisitor& v) {
    Field(v, "Name", Name);
    // The hash is visited as a value of its own and is not worked out from Name here, so changing
    // Name alone leaves the old parameter in use.
    Field(v, "NameHash", NameHash);
    // Type holds one of the codes in AnimParamInfo, such as 4 for a bool.
    Field(v, "Type", Type);
}

void AnimParamMap::Fields(engine::FieldVisitor& v) {
    Field(v, "Idle", Idle);
    Field(v, "Attack", Attack);
    Field(v, "Move", Move);
    Field(v, "Dead", Dead);
    Field(v, "IdleAlerted", IdleAlerted);
    Field(v, "MoveAlerted", MoveAlerted);
}

void AIConfig::Fields(engine::FieldVisitor& v) {
    Field(v, "MaxHealth", MaxHealth);
    Field(v, "SightRange", SightRange);
    Field(v, "SightAngle", SightAngle);
    Field(v, "HearingRange", HearingRange);
    Field(v, "ReportTargetDistance", ReportTargetDistance);
    Field(v, "ReportTargetLostDistance", ReportTargetLostDistance);
    Field(v, "VisualTargetLifetime", VisualTargetLifetime);
    Field(v, "NoiseTargetLifetime", NoiseTargetLifetime);
    Field(v, "PursuitStopDistance", PursuitStopDistance);
    Field(v, "CatchRange", CatchRange);
    Field(v, "IdleDuration", IdleDuration);
    Field(v, "IdleLookAtDuration", IdleLookAtDuration);
    Field(v, "IdleRotationSpeed", IdleRotationSpeed);
    Field(v, "AlertDuration", AlertDuration);
    Field(v, "AlertLookAtDuration", AlertLookAtDuration);
    Field(v, "AlertGoToDuration", AlertGoToDuration);
    Field(v, "AlertSeekingRange", AlertSeekingRange);
    Field(v, "AlertRotationSpeed", AlertRotationSpeed);
    Field(v, "SuspicionChargeTime", SuspicionChargeTime);
    Field(v, "SuspicionDischargeTime", SuspicionDischargeTime);
    Field(v, "CharmedEffect", CharmedEffect);
    Field(v, "AnimMapping", AnimMapping);
    Field(v, "AlertEmoteID", AlertEmoteID);
    Field(v, "AttackEmoteID", AttackEmoteID);
    Field(v, "CharmedEmoteID", CharmedEmoteID);
    Field(v, "IdleSounds", IdleSounds);
    Field(v, "PatrolSounds", PatrolSounds);
}
