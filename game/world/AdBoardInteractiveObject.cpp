/*
 * Ties the usability of a poster to the state of its ad content. The listeners added in
 * OnInitialized keep m_IsAdLoaded current, OnCanInteract reads it, and OnInteraction passes the
 * use on to the placement.
 */
#include "world/AdBoardInteractiveObject.h"

#include "ai/Agent.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "marketing/AdPlacement.h"

REGISTER_COMPONENT(AdBoardInteractiveObject);

void AdBoardInteractiveObject::Fields(engine::FieldVisitor& v) {
    InteractiveObject::Fields(v);
    Field(v, "IsInteractionBlocked", m_IsInteractionBlocked);
}

void AdBoardInteractiveObject::OnInitialized() {
    m_Placement = GetObject()->GetComponent<AdPlacement>();
    // Without a placement no listener sets m_IsAdLoaded, so the poster does not become usable.
    if (!m_Placement) return;
    // The use button opens the content, not a tap on the poster itself.
    m_Placement->SetClickHandling(false);
    // The callbacks capture this, so the returned ids are kept and OnDeinitialized removes both
    // before the poster goes away.
    m_LoadedListener = m_Placement->ContentLoaded().AddListener([this] { m_IsAdLoaded = true; });
    m_FailedListener = m_Placement->ContentFailed().AddListener([this] { m_IsAdLoaded = false; });
}

void AdBoardInteractiveObject::OnDeinitialized() {
    if (!m_Placement) return;
    m_Placement->ContentLoaded().RemoveListener(m_LoadedListener);
    m_Placement->ContentFailed().RemoveListener(m_FailedListener);
    // Cleared so that a second call returns early and does not remove the listeners twice.
    m_Placement = nullptr;
}

bool AdBoardInteractiveObject::OnCanInteract(Agent* /*agent*/) {
    return !m_IsInteractionBlocked && m_IsAdLoaded;
}

void AdBoardInteractiveObject::OnInteraction(Agent* agent) {
    if (m_Placement) m_Placement->Interact();
    // Sent in the same call as the use itself, and also when there is no placement, so the agent
    // is not held at the poster.
    Messages::Send(MessageID::InteractiveObject::Leave, this, agent);
}
