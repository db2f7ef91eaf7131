#pragma once
// A guard's ears: every noise within the hearing range is remembered, and a noise no guard is near enough to hear
// reaches the nearest guard all the same. Noises are not passed on to other guards. The ears listen from the
// guard's set-up on, also while it waits unspawned.
#include "ai/SensorBase.h"

class IAIEntity;
class MessageArg;

class SensorEars : public SensorBase {
public:
    explicit SensorEars(Agent* owner);
    float Range() const { return m_Range; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void OnNoiseAppeared(const MessageArg& sender, const MessageArg& payload);

    IAIEntity* m_AIEntity = nullptr;
    float m_Range = 0.0f; // m
};
