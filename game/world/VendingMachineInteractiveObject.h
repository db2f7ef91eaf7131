#pragma once
// A machine that sells its goods for a number of collected tool items or for a watched rewarded ad. A use opens the
// offer (the game pauses meanwhile) and grants the goods by the offer's result; an attention effect shows while the
// player is near and facing it. Kinds say what the goods are and grant them.
#include <string>

#include "engine/scene/Task.h"
#include "world/InteractiveObject.h"

namespace engine {
class Sprite;
}
class Player;

class VendingMachineInteractiveObject : public InteractiveObject {
public:
    static constexpr float CHECK_TIME = 0.2f; // s between attention-effect checks

    const std::string& RequiredItemID() const { return m_RequiredItemID; }
    int ItemsRequired() const { return m_ItemsRequired; }
    bool HasRequiredItems(const Player* player) const;
    // An offer of this machine is open now.
    bool IsOfferRunning() const { return !m_OfferTask.Ended(); }

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    bool OnCanInteract(Agent* agent) override;
    void OnInteraction(Agent* agent) override;
    void OnDeinitialized() override;

    // The offer's picture and text.
    virtual const engine::Sprite* OfferIcon() const { return ItemIcon(); }
    virtual std::string OfferText() const = 0;
    virtual void Grant(Player& player) = 0;

private:
    engine::Task Offer(Player* player);
    void ProcessPayment(Player& player);

    std::string m_RequiredItemID;            // the tool item paid with
    int m_ItemsRequired = 0;                 // price in such items, 0 or more
    engine::SceneObject* m_Effect = nullptr; // shown while the player is near and facing it; may be none
    float m_EffectVisibleRange = 20.0f;      // m
    float m_CheckTimer = 0.0f;               // s to the next effect check
    engine::TaskHandle m_OfferTask;
};
