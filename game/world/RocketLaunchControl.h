#pragma once
// The launch button of the rocket on its pad: used once, it counts down, the rocket takes off, and after its flight
// the rocket is the player's. Until then the rocket cannot be taken by hand (it is this control's blocking item).
#include "core/Sounds.h"
#include "engine/scene/Task.h"
#include "world/AnimatedInteractiveObject.h"

class Pickup;
class Player;

class RocketLaunchControl : public AnimatedInteractiveObject {
public:
    static constexpr float COUNTDOWN_PAUSE = 0.25f; // s after each countdown clip
    static constexpr float FLIGHT_TIME = 6.8f;      // s from the take-off until the rocket is the player's

    // The rocket's pickup in the level; none until it is found, or when the level has none.
    Pickup* Rocket() const { return m_Rocket; }
    bool IsLaunching() const { return m_IsLaunching; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    bool OnCanInteract(Agent* agent) override;
    void OnInteractionFinished(Agent* agent) override;

private:
    // The first of the level's pickups of the blocking item; one log line when there is none.
    Pickup* FindRocket();
    void Play(const engine::AudioClip* clip);
    engine::Task Launch(Player* player);

    // Set on the level.
    Sounds m_CountdownSounds; // played from the last to the first
    const engine::AudioClip* m_LaunchVoice = nullptr;
    const engine::AudioClip* m_Explosion = nullptr;

    Pickup* m_Rocket = nullptr;
    bool m_IsRocketMissing = false; // reported once: the control stays unusable
    bool m_IsLaunching = false;
};
