/*
 * Runs the life that all script steps share: bound once to a bystander, then activated with a
 * step's data, updated until finished and deactivated, again and again as later steps reuse the
 * object.
 */
#include "ai/AIScriptCommand.h"

#include <string>

#include "ai/Agent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"

void AIScriptCommand::Initialize(Agent* agent) {
    Owner = agent;
    if (engine::NavMeshAgent* nav = agent->NavAgent()) {
        nav->SetUpdatePosition(true);
        nav->SetUpdateRotation(true);
    }
}

void AIScriptCommand::Activate(const AIScriptCommandData* data) {
    Data = data;
    // Cleared before OnActivate, because a step can finish itself there, as Skip does.
    IsFinished = false;
    m_Duration = data->Duration;
    OnActivate();
    if (data->Sound && Owner->Audio()) Owner->Audio()->PlayOneShot(data->Sound);
}

void AIScriptCommand::Deactivate() {
    OnDeactivate();
    IsFinished = true;
}

void AIScriptCommand::OnUpdate(float deltaTime) {
    // Only a negative duration is endless; 0 ends on the first update, and 2 s at 0.5 s per update
    // ends on the fourth.
    if (Data->Duration < 0.0f) return;
    m_Duration -= deltaTime;
    if (m_Duration <= 0.0f) IsFinished = true;
}

void AIScriptCommand::Skip(const char* what) {
    engine::Log::Error("AIScriptCommand.cpp: " + Owner->GetObject()->Name() + " has a script step without " +
                       std::string(what) + "; skipping it");
    IsFinished = true;
}
