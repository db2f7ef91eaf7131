#pragma once
// A door, a hatch, a lid: two states, open and closed, switched by each use with its own sounds. Its leaf stops
// colliding for a moment while it swings, and a locked door keeps the guards' path through it closed until the
// player holds its key.
#include "world/AnimatedInteractiveObject.h"

namespace engine {
class Collider;
class OffMeshLink;
} // namespace engine

class MessageArg;

class OpenableInteractiveObject : public AnimatedInteractiveObject {
public:
    static constexpr float COLLIDER_OFF_TIME = 1.0f; // s the swinging leaf lets everything through

    bool IsOpen() const;
    void Open(bool silent);
    void Close(bool silent);
    // Open only if closed, close only if open; both with their sound.
    void ForceOpen();
    void ForceClose();
    engine::OffMeshLink* OffMeshLink() const { return m_OffMeshLink; }
    engine::Collider* GetCollider() const { return m_Collider; }

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialized() override;
    void OnDeinitialized() override;
    void OnInteraction(Agent* agent) override;
    bool CanBeUsedByAI(Agent* agent) override;
    void OnReset() override;

private:
    const char* Parameter() const { return m_IsBackward ? "openBackward" : "open"; }
    void OnInventoryItemTaken(const MessageArg& sender, const MessageArg& payload);
    void StopWaitingForKey();

    bool m_DisableCollider = false;
    bool m_IsBackward = false; // swings the other way
    const engine::AudioClip* m_OpenSound = nullptr;
    const engine::AudioClip* m_CloseSound = nullptr;
    bool m_ControlOffMeshLink = false;
    engine::Collider* m_Collider = nullptr;
    float m_ReactivationTime = 0.0f; // scene time the collider comes back; 0: it is on
    engine::OffMeshLink* m_OffMeshLink = nullptr;
    bool m_IsWaitingForKey = false;
};
