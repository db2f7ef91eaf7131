/*
 * Keeps a point's owner and rest timer, which together decide whether it can be taken.
 */
#include "ai/EmotePoint.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(EmotePoint);

void EmoteData::Fields(engine::FieldVisitor& v) {
    Field(v, "EmoteID", EmoteID);
    Field(v, "Duration", Duration);
    Field(v, "ReuseTime", ReuseTime);
    Field(v, "Icons", Icons);
    Field(v, "IconSwitchInterval", IconSwitchInterval);
}

void EmotePoint::Fields(engine::FieldVisitor& v) {
    Field(v, "Data", m_Data);
}

void EmotePoint::Initialize(GameplayDirector* director) {
    m_Director = director;
    // The point starts out resting, so it is normally not free right after initialization.
    m_ReuseTime = m_Data.ReuseTime.GetRandomValue();
}

void EmotePoint::Reset() {
    m_ReuseTime = m_Data.ReuseTime.GetRandomValue();
    m_Owner = nullptr;
}

void EmotePoint::Unregister() {
    m_Owner = nullptr;
    m_ReuseTime = m_Data.ReuseTime.GetRandomValue();
}

void EmotePoint::OnUpdate() {
    // The timer also runs while the point is owned; Unregister draws a new rest, so none of it is
    // used up early.
    if (m_ReuseTime > 0.0f) m_ReuseTime -= engine::Time::DeltaTime();
}
