#pragma once
// A thing hanging from a hook (a wreath, a string of bells): the player's touch sets it falling, and it makes its
// noise when it lands, or at the latest a little after the touch if it falls where nothing stops it. After a
// catch it hangs again.
#include "world/NoiseMakingItem.h"

class HangingNoiseMakingItem : public NoiseMakingItem {
public:
    static constexpr float MAX_FALL_TIME = 2.0f;     // s from the touch to the noise at the latest
    static constexpr float HIT_TEST_RADIUS = 0.1f;   // m
    static constexpr float FALLBACK_DISTANCE = 1.0f; // m tested below the item without a test point

    bool IsFinished() const override { return m_IsFinished; }
    bool IsFalling() const { return m_IsFalling; }

    void OnFixedUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialized() override;
    void OnReset() override;
    void OnPlayerTriggerEnter(engine::Collider* playerCollider) override;

private:
    static constexpr int MAX_HITS = 8; // the item's own colliders are skipped among these
    // Switches collisions between the item's solid colliders and the player's off or back on.
    void IgnorePlayer(bool ignore);
    bool HasLanded();

    engine::SceneObject* m_GroundHitTest = nullptr; // where landing is tested from; none: the item itself
    float m_HitTestDistance = 0.2f;                 // m below the test point

    bool m_IsFinished = false;
    bool m_IsFalling = false;
    uint32_t m_GroundLayerMask = 0;
    float m_ReportTime = 0.0f; // s of scene time
    engine::Collider* m_ActivatingCollider = nullptr;
};
