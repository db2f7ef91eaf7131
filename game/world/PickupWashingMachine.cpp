/*
 * Makes the player wait for the item: the first attempt to take it starts a timed wash, and it can
 * be had once that is over. m_Timer holds the whole state: NOT_STARTED, the seconds left, or 0 for
 * done. OnCanTake starts it and OnUpdate runs it down.
 */
#include "world/PickupWashingMachine.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Billboard.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(PickupWashingMachine);

void PickupWashingMachine::Fields(engine::FieldVisitor& v) {
    Pickup::Fields(v);
    Field(v, "PickupTime", m_PickupTime);
    Field(v, "WashingIcon", m_WashingIcon);
    Field(v, "FinishedIcon", m_FinishedIcon);
}

void PickupWashingMachine::OnInitailized(const ItemSettings* /*settings*/) {
    m_Audio = GetObject()->GetComponent<engine::AudioSource>();
    m_EmoteControl = GetObject()->GetComponentInChildren<engine::Billboard>("Emote", true);
}

void PickupWashingMachine::OnSpawned(const IItemSpawnPoint* /*spawnPoint*/) {
    m_Timer = NOT_STARTED;
    if (m_EmoteControl) m_EmoteControl->GetObject()->SetActive(false);
}

// Asking through CanTake starts the wash just as Take does.
bool PickupWashingMachine::OnCanTake() {
    if (m_Timer == NOT_STARTED) {
        m_Timer = m_PickupTime;
        if (m_Audio) m_Audio->Play();
        ShowIcon(m_WashingIcon);
    }
    return m_Timer == 0.0f;
}

void PickupWashingMachine::OnUpdate() {
    Pickup::OnUpdate();
    if (!IsWashing()) return;
    m_Timer -= engine::Time::DeltaTime();
    if (m_Timer < 0.0f) {
        // Set to exactly 0 because OnCanTake compares with it: 0.010 s left minus a 0.016 s frame
        // would otherwise stay at -0.006 and be refused.
        m_Timer = 0.0f;
        if (m_Audio) m_Audio->Stop();
        ShowIcon(m_FinishedIcon);
    }
}

void PickupWashingMachine::ShowIcon(const engine::Sprite* icon) {
    if (!m_EmoteControl) return;
    m_EmoteControl->Image = icon;
    m_EmoteControl->GetObject()->SetActive(true);
}
