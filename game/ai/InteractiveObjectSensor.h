#pragma once
// The player's eye for usable things: every few moments it looks along the camera for the registered interactive
// object in reach that the view lands on, and tells the HUD when that object changes or is lost.
#include <cstdint>

#include "ai/ComponentSensor.h"

class InteractiveObject;
class Player;

class InteractiveObjectSensor : public ComponentSensor {
public:
    InteractiveObject* ActiveInteraction() const { return m_ActiveInteraction; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnSpawn(Agent* agent) override;
    void OnUpdate(float deltaTime) override;

private:
    void Scan();
    void CheckActive();
    // Within reach, in front, and the first thing the view hits along the camera.
    bool IsInSight(InteractiveObject* object);
    void SetActive(InteractiveObject* object);

    float m_ScanInterval = 0.15f;  // s between scans, scene data
    float m_RaycastRadius = 0.15f; // m, scene data
    Player* m_Player = nullptr;
    float m_InteractiveDistance = 0.0f; // m, from the settings
    float m_ScanDistance = 0.0f;        // m: reach of objects that name none
    float m_NextScanTime = 0.0f;        // s to the next scan
    InteractiveObject* m_ActiveInteraction = nullptr;
    uint32_t m_LayerMask = 0;
};
