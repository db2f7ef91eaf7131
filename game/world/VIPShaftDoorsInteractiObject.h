#pragma once
// The doors of the VIP lift shaft: a use opens them; a refused use (no VIP card yet) opens the little window in
// them instead, where the doorman shakes his head before it shuts again. The animator calls the sound hooks.
#include "world/AnimatedInteractiveObject.h"

class VIPShaftDoorsInteractiObject : public AnimatedInteractiveObject {
public:
    // Animation events.
    void OnWindowOpen();
    void OnWindowClose();
    void OnDoorOpen();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInteraction(Agent* agent) override;
    void OnInteractionFailed() override;

private:
    void PlayOnOwnSource(const engine::AudioClip* clip);

    // Set on the level.
    const engine::AudioClip* m_OpenSound = nullptr;
    const engine::AudioClip* m_WindowOpenSound = nullptr;
    const engine::AudioClip* m_WindowClosedSound = nullptr;
};
