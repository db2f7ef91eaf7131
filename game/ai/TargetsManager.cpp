/*
 * Keeps the guard's target in step with its facts and judges whether it is worth pursuing. Each
 * update asks for the fact to inspect and clears the target when there is none. The validity check
 * is separate and changes nothing: it reads the target, the eyes and the navmesh at the time of
 * the call.
 */
#include "ai/TargetsManager.h"

#include "ai/Agent.h"
#include "ai/ComponentSensors.h"
#include "ai/FactsManager.h"
#include "ai/IAIEntity.h"
#include "ai/NavMeshUtils.h"
#include "ai/SensorEyes.h"
#include "engine/nav/NavMeshAgent.h"

void TargetsManager::Update(float /*deltaTime*/) {
    FactsManager* facts = m_AIEntity ? m_AIEntity->Facts() : nullptr;
    Fact* fact = facts ? facts->GetLastFactToInspect() : nullptr;
    if (!fact) {
        m_Target.Clear();
    } else if (!m_Target.RelatedFact.Is(fact)) {
        // The same fact refreshed in place keeps the target as it was.
        m_Target.SetTarget(fact);
    }
}

bool TargetsManager::HasValidTarget() const {
    switch (m_Target.Type) {
    case ETargetType::None:
        return false;
    case ETargetType::Agent: {
        const Agent* agent = m_Target.TargetAgent;
        const ComponentSensors* sensors = m_AIEntity ? m_AIEntity->Sensors() : nullptr;
        bool tracked = sensors && sensors->Eyes() && sensors->Eyes()->Target();
        // A hidden agent stays valid while it moves or while the eyes still hold a target; hidden,
        // still and untracked together rule it out.
        return !(agent && agent->IsHidden() && !agent->IsMoving() && !tracked);
    }
    case ETargetType::Object:
        return true;
    case ETargetType::Position: {
        Agent* guard = m_AIEntity ? m_AIEntity->Owner() : nullptr;
        if (!guard) return false;
        // Without a nav agent, -1 sets every bit of the mask, so no area is ruled out.
        int areas = guard->NavAgent() ? guard->NavAgent()->AreaMask() : -1;
        engine::Vector3 reachable;
        return NavMeshUtils::GetSafeNavmeshPosition(guard->Position(), m_Target.TargetPosition, areas, reachable,
                                                    REACH_SAMPLE_RADIUS);
    }
    }
    return false;
}
