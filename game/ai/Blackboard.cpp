/*
 * Runs the charm timer down; the clamp to exactly 0 is what lets the next update take the branch
 * that drops the decoy.
 */
#include "ai/Blackboard.h"

#include <algorithm>

void Blackboard::Update(float deltaTime) {
    if (CharmTime != 0.0f) {
        CharmTime = std::max(0.0f, CharmTime - deltaTime);
    } else {
        Decoy = nullptr;
    }
}

void Blackboard::Reset() {
    CharmTime = 0.0f;
    Decoy = nullptr;
}
