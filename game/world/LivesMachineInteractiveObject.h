#pragma once
// The machine that sells one extra life. Once the lives are full it vanishes; it comes back when the player loses a
// life again (at the next respawn).
#include "player/GameplayEffectData.h"
#include "world/VendingMachineInteractiveObject.h"

class MessageArg;

class LivesMachineInteractiveObject : public VendingMachineInteractiveObject {
public:
    static constexpr int OFFER_TEXT_ID = 1104;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialized() override;
    void OnDeinitialized() override;
    bool OnCanInteract(Agent* agent) override;
    std::string OfferText() const override;
    void Grant(Player& player) override;

private:
    void OnPlayerRespawned(const MessageArg& sender, const MessageArg& payload);
    engine::Task Despawn();

    GameplayEffectData m_DespawnEffect;
    const engine::AudioClip* m_DespawnSound = nullptr;
    const engine::AudioClip* m_LifeAddedSound = nullptr;
    bool m_IsSubscribed = false;
};
