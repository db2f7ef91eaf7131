#pragma once
// What other systems write into a guard: the charm of a decoy.
class AbilityObjectDecoy;

class Blackboard {
public:
    float CharmTime = 0.0f;              // s of charm left; 0: not charmed
    AbilityObjectDecoy* Decoy = nullptr; // the decoy that charms the guard

    bool IsCharmed() const { return CharmTime > 0.0f; }
    // The decoy is let go one frame after the charm has run out.
    void Update(float deltaTime);
    void Reset();
};
