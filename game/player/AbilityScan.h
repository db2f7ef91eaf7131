#pragma once
// The scan: a wave that grows from the player at a fixed speed up to the ability's range and reports each guard it
// reaches to the radar once; the marks stay until the ability ends.
#include <vector>

#include "player/Ability.h"

class AbilityObjectScan;

class AbilityScan : public Ability {
public:
    static constexpr float SCAN_SPEED = 50.0f;   // m/s the wave grows
    static constexpr float SCAN_INTERVAL = 0.1f; // s between detection passes
    static constexpr size_t TARGETS_CAPACITY = 8;

    AbilityScan(const AbilitySettings* settings, Agent* owner, AbilityObjectScan* object);

    EAbility Type() const override { return EAbility::Scan; }
    bool IsScanRunning() const { return m_IsScanRunning; }
    float ScanRadius() const { return m_ScanRadius; } // m
    const std::vector<Agent*>& Targets() const { return m_Targets; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate(float deltaTime) override;

private:
    void StopWave();
    void Scan();

    bool m_IsScanRunning = false;
    float m_ScanRadius = 0.0f;   // m
    float m_NextScanTime = 0.0f; // s to the next pass; the first pass comes on the first update
    AbilityObjectScan* m_AbilityObject = nullptr;
    std::vector<Agent*> m_Targets; // the guards already reported by this use
};
