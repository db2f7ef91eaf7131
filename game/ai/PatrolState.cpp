/*
 * Walks the guard to one waypoint per run. Entering plans the stop and sets off, arrival marks the
 * state finished, and leaving gives the waypoint up whether or not it was reached.
 */
#include "ai/PatrolState.h"

#include "ai/AIConfig.h"
#include "ai/ComponentSensors.h"
#include "ai/IAIEntity.h"
#include "ai/SensorWaypoints.h"
#include "ai/Waypoint.h"

PatrolState::PatrolState(IAIEntity* entity) : AIState(entity) {
    if (Config()) Speeches = Config()->PatrolSounds.Clips;
}

SensorWaypoints* PatrolState::Sensor() const {
    ComponentSensors* sensors = AIEntity()->Sensors();
    return sensors ? sensors->WayPoints() : nullptr;
}

void PatrolState::OnEnterState() {
    SensorWaypoints* sensor = Sensor();
    if (sensor && sensor->PlanNextWaypoint() && sensor->CurrentWaypoint() &&
        GoTo(sensor->CurrentWaypoint()->Position()))
        return;
    // No stop or no way to it: the state ends at once and gives the waypoint up, so it is not held
    // for a walk that never starts.
    IsFinished = true;
    if (sensor) sensor->FinishCurrentWaypoint();
}

void PatrolState::OnExitState() {
    if (SensorWaypoints* sensor = Sensor()) sensor->FinishCurrentWaypoint();
}

void PatrolState::OnUpdate(float /*deltaTime*/) {
    Speak();
}

void PatrolState::OnDestinationReached() {
    AIState::OnDestinationReached();
    IsFinished = true;
}

bool PatrolState::GetIsValid() const {
    if (!AIState::GetIsValid() || IsCharmed() || HasValidTarget()) return false;
    SensorWaypoints* sensor = Sensor();
    return sensor && sensor->HasPatrolWaypoints();
}
