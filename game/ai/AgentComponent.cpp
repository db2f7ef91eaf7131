/*
 * Keeps Owner() usable inside both the initialize and deinitialize hooks.
 */
#include "ai/AgentComponent.h"

void AgentComponent::Initialize(Agent* agent) {
    m_Owner = agent;
    OnInitialize(agent);
}

void AgentComponent::Deinitialize(Agent* agent) {
    OnDeinitialize(agent);
    m_Owner = nullptr;
}
