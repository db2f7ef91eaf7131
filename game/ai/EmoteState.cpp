/*
 * Walks the guard to its held point, lets ComponentEmotes run the scene there and finishes when
 * the duration is used up. Leaving the state gives the point back, even before arrival.
 */
#include "ai/EmoteState.h"

#include "ai/Agent.h"
#include "ai/ComponentEmotes.h"
#include "ai/EmotePoint.h"

ComponentEmotes* EmoteState::Emotes() const {
    return Owner()->Emotes();
}

void EmoteState::OnExitState() {
    if (Emotes()) Emotes()->Deactivate();
}

void EmoteState::OnUpdate(float /*deltaTime*/) {
    ComponentEmotes* emotes = Emotes();
    if (!emotes || !emotes->EmotePoint()) {
        IsFinished = true;
        return;
    }
    if (!m_IsPositionReached) {
        SetMoveAnim();
        GoTo(emotes->EmotePoint()->Position());
    } else if (emotes->Duration() <= 0.0f) {
        IsFinished = true;
    }
}

void EmoteState::OnDestinationReached() {
    AIState::OnDestinationReached();
    m_IsPositionReached = true;
    ComponentEmotes* emotes = Emotes();
    // Activate draws the scene's duration, so it has to come before the test below; a zero
    // duration ends the state at once.
    emotes->Activate();
    if (emotes->Duration() <= 0.0f) IsFinished = true;
    if (emotes->EmotePoint()) RotateToDiraction(emotes->EmotePoint()->Forward());
}

bool EmoteState::GetIsValid() const {
    return AIState::GetIsValid() && !IsCharmed() && !HasValidTarget() && Emotes() && Emotes()->EmotePoint();
}
