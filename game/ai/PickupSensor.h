#pragma once
// The player's eye for things to take: every few moments it looks along the camera for the pickup in reach that
// the view lands on, and tells the HUD when that pickup changes or is lost. A hidden player takes nothing.
#include <cstdint>

#include "ai/ComponentSensor.h"

class Pickup;
class Player;

class PickupSensor : public ComponentSensor {
public:
    Pickup* ActivePickup() const { return m_ActivePickup; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnSpawn(Agent* agent) override;
    void OnUpdate(float deltaTime) override;

private:
    void Scan();
    void CheckActive();
    // Within its pickup distance, in front, and the first thing the view hits along the camera.
    bool IsInSight(Pickup* pickup);
    void SetActive(Pickup* pickup);
    void ClearActive();

    float m_ScanInterval = 0.15f;  // s between scans, scene data
    float m_PickupDistance = 2.5f; // m: reach of pickups whose record names none, scene data
    float m_RaycastRadius = 0.15f; // m, scene data
    Player* m_Player = nullptr;
    float m_NextScanTime = 0.0f; // s to the next scan
    Pickup* m_ActivePickup = nullptr;
    uint32_t m_LayerMask = 0;
};
