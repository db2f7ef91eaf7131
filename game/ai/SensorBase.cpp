/*
 * Writes one line to the message trace, naming the guard and its spawn point if it has one;
 * without tracing or an owner it does nothing.
 */
#include "ai/SensorBase.h"

#include <string>

#include "ai/Agent.h"
#include "core/Messages.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/SpawnPoint.h"

void SensorBase::Trace(const char* what) const {
    if (!Messages::IsTracing() || !m_Owner) return;
    std::string guard = m_Owner->GetObject()->Name();
    if (const SpawnPoint* point = m_Owner->GetSpawnPoint()) guard += " of " + point->GetObject()->Name();
    Messages::Trace("guard " + guard + " " + what);
}
