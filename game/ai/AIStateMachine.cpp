/*
 * Builds one instance of each state for a guard and runs one of them per frame. OnUpdate keeps the
 * current state while it reports itself valid; otherwise it exits that state, enters the pick of
 * GetNextState and updates it in the same frame. The order of m_States is the priority, and the
 * machine owns the states while the other two pointers only refer into it.
 */
#include "ai/AIStateMachine.h"

#include "ai/AlertState.h"
#include "ai/AttackState.h"
#include "ai/CharmedState.h"
#include "ai/DisabledState.h"
#include "ai/EmoteState.h"
#include "ai/Enemy.h"
#include "ai/IdleState.h"
#include "ai/PatrolState.h"
#include "ai/PursuitState.h"
#include "ai/SeekingState.h"
#include "core/AgentSettings.h"
#include "core/Messages.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/SpawnPoint.h"

REGISTER_COMPONENT(AIStateMachine);

AIStateMachine::AIStateMachine() = default;

AIStateMachine::~AIStateMachine() = default;

// The cast of a null pointer gives null, so the answer is false before a first state is entered
// and after Clean.
bool AIStateMachine::IsPursuitState() const {
    return dynamic_cast<const PursuitState*>(m_CurrentState) != nullptr;
}

void AIStateMachine::OnInitialize(Agent* agent) {
    auto* entity = dynamic_cast<IAIEntity*>(agent);
    // Leaving here keeps m_DefaultState null, which makes OnUpdate return early on every frame.
    if (!entity) {
        engine::Log::Error("AIStateMachine::OnInitialize: \"" + GetObject()->Path() + "\" is not a guard");
        return;
    }
    // GetNextState scans from the back, so a state added later wins over the ones before it:
    // disabled beats charmed, charmed beats attack. Idle must stay first, because front() becomes
    // the fallback.
    m_States.push_back(std::make_unique<IdleState>(entity));
    m_States.push_back(std::make_unique<PatrolState>(entity));
    m_States.push_back(std::make_unique<EmoteState>(entity));
    m_States.push_back(std::make_unique<SeekingState>(entity));
    m_States.push_back(std::make_unique<AlertState>(entity));
    m_States.push_back(std::make_unique<PursuitState>(entity));
    m_States.push_back(std::make_unique<AttackState>(entity));
    m_States.push_back(std::make_unique<CharmedState>(entity));
    m_States.push_back(std::make_unique<DisabledState>(entity));
    m_DefaultState = m_States.front().get();
}

void AIStateMachine::OnDeinitialize(Agent* /*agent*/) {
    m_CurrentState = nullptr;
    m_DefaultState = nullptr;
    m_States.clear();
}

void AIStateMachine::OnSpawn(Agent* agent) {
    engine::NavMeshAgent* nav = agent->NavAgent();
    if (!nav) return;
    nav->SetUpdatePosition(true);
    nav->SetUpdateRotation(true);
    if (agent->Settings()) nav->SetSpeed(agent->Settings()->Speed);
}

void AIStateMachine::Clean() {
    // The exit hook runs before the clean hooks. With the pointer then null, the next running
    // OnUpdate enters a state anew.
    if (m_CurrentState) m_CurrentState->ExitState();
    for (const auto& state : m_States)
        state->OnClean();
    m_CurrentState = nullptr;
}

AIState* AIStateMachine::GetNextState() const {
    for (size_t i = m_States.size(); i-- > 0;)
        if (m_States[i]->GetIsValid()) return m_States[i].get();
    // Entered anyway and tested again next frame.
    return m_DefaultState;
}

void AIStateMachine::Enter(AIState* state) {
    m_CurrentState = state;
    if (Messages::IsTracing()) {
        std::string guard = Owner()->GetObject()->Name();
        if (const SpawnPoint* point = Owner()->GetSpawnPoint()) guard += " of " + point->GetObject()->Name();
        Messages::Trace("guard " + guard + " " + state->Name());
    }
    state->OnEnterState();
}

void AIStateMachine::OnUpdate(float deltaTime) {
    Agent* guard = Owner();
    // Switched off, the machine leaves the guard to whoever drives it (scripted scenes, tests of its senses).
    if (!guard || !guard->IsActiveAndEnabled() || !IsActiveAndEnabled() || !m_DefaultState) return;
    engine::NavMeshAgent* nav = guard->NavAgent();
    GameplayDirector* director = guard->GetGameplayDirector();
    if (!director || !director->IsGameRunning()) {
        if (nav) nav->SetStopped(true);
        return;
    }
    // Lifts the stop set while the game was halted; it is repeated each running frame, so no
    // resume event is needed.
    if (nav) nav->SetStopped(false);
    if (!m_CurrentState) Enter(GetNextState());
    if (!m_CurrentState->GetIsValid()) {
        m_CurrentState->ExitState();
        Enter(GetNextState());
    }
    m_CurrentState->Update(deltaTime);
}
