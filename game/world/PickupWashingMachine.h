#pragma once
// A gift in a washing machine: the first try to take it starts the wash and is refused; it can be taken once the
// wash has run. An icon over the machine shows the wash running and then done.
#include <limits>

#include "world/Pickup.h"

namespace engine {
class AudioSource;
class Billboard;
} // namespace engine

class PickupWashingMachine : public Pickup {
public:
    static constexpr float NOT_STARTED = std::numeric_limits<float>::lowest();

    bool IsWashing() const { return m_Timer != NOT_STARTED && m_Timer != 0.0f; }
    bool IsWashed() const { return m_Timer == 0.0f; }
    float Timer() const { return m_Timer; }

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitailized(const ItemSettings* settings) override;
    void OnSpawned(const IItemSpawnPoint* spawnPoint) override;
    bool OnCanTake() override;

private:
    void ShowIcon(const engine::Sprite* icon);

    // Set on the template.
    float m_PickupTime = 30.0f; // s of one wash
    const engine::Sprite* m_WashingIcon = nullptr;
    const engine::Sprite* m_FinishedIcon = nullptr;

    float m_Timer = NOT_STARTED; // s left of the wash; 0: washed
    engine::AudioSource* m_Audio = nullptr;
    // The icon over the machine: the descendant billboard named "Emote".
    engine::Billboard* m_EmoteControl = nullptr;
};
