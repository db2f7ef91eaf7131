/*
 * Runs a sale as a coroutine: a use by the player starts Offer, which opens the view, waits frame
 * by frame for its result and then grants the goods, with or without payment. The task handle
 * marks a sale in progress; it blocks further uses and lets deinitialization stop the task.
 * Separately, OnUpdate switches the attention effect on a timer.
 */
#include "world/VendingMachineInteractiveObject.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/views/OfferView.h"
#include "player/Player.h"
#include "scenes/GameScene.h"

void VendingMachineInteractiveObject::Fields(engine::FieldVisitor& v) {
    InteractiveObject::Fields(v);
    Field(v, "RequiredItemID", m_RequiredItemID);
    Field(v, "ItemsRequired", m_ItemsRequired);
    Field(v, "Effect", m_Effect);
    Field(v, "EffectVisibleRange", m_EffectVisibleRange);
}

bool VendingMachineInteractiveObject::HasRequiredItems(const Player* player) const {
    // A price of 0 passes with no items, and ProcessPayment then removes nothing.
    return player && player->GetInventoryItemCount(m_RequiredItemID) >= m_ItemsRequired;
}

void VendingMachineInteractiveObject::ProcessPayment(Player& player) {
    for (int i = 0; i < m_ItemsRequired; ++i)
        player.RemoveFromInventory(m_RequiredItemID);
}

bool VendingMachineInteractiveObject::OnCanInteract(Agent* /*agent*/) {
    // One offer at a time: a second use while it is open would grant or charge twice.
    return !IsOfferRunning();
}

void VendingMachineInteractiveObject::OnInteraction(Agent* agent) {
    auto* player = dynamic_cast<Player*>(agent);
    if (player && !IsOfferRunning()) m_OfferTask = StartTask(Offer(player));
}

void VendingMachineInteractiveObject::OnDeinitialized() {
    // Keeps a suspended offer from resuming and granting goods after the machine is deinitialized.
    StopTask(m_OfferTask);
}

void VendingMachineInteractiveObject::OnUpdate() {
    InteractiveObject::OnUpdate();
    if (!IsInitialized()) return;
    m_CheckTimer -= engine::Time::DeltaTime();
    if (m_CheckTimer > 0.0f) return;
    // The timer starts at 0, so the first update after initialization checks at once.
    m_CheckTimer = CHECK_TIME;
    if (!m_Effect) return;
    Player* player = GetGameplayDirector()->GetPlayer();
    bool visible = false;
    if (player) {
        engine::Vector3 toMachine = Position() - player->Position();
        // A dot product of 0 or more puts the machine within 90 degrees of the player's forward.
        // At 25 m the default range of 20 hides the effect whatever the angle.
        visible =
            engine::Math::Magnitude(toMachine) <= m_EffectVisibleRange &&
            engine::Math::Dot(engine::Math::Normalize(player->Forward()), engine::Math::Normalize(toMachine)) >= 0.0f;
    }
    m_Effect->SetActive(visible);
}

engine::Task VendingMachineInteractiveObject::Offer(Player* player) {
    GameScene* scene = GetGameplayDirector()->Scene();
    Frontend* frontend = scene ? scene->GetFrontend() : nullptr;
    OfferView* view = frontend ? frontend->Show<OfferView>() : nullptr;
    if (!view) co_return;
    // Decided once before the offer is shown; the view and the payment check below both use this
    // same answer.
    bool canBuy = HasRequiredItems(player);
    view->Show(OfferIcon(), ItemNameTextID(), OfferText(), m_RequiredItemID, m_ItemsRequired, canBuy);
    while (view->Result() == OfferView::EResultType::Active)
        co_await engine::NextFrame();
    if (view->IsOpened()) view->Close();
    OfferView::EResultType result = view->Result();
    // Only a purchase the player could afford is charged. FinishedAdd grants without payment, and
    // other results grant nothing.
    if (result == OfferView::EResultType::FinishedBought && canBuy) {
        ProcessPayment(*player);
        Grant(*player);
    } else if (result == OfferView::EResultType::FinishedAdd) {
        Grant(*player);
    }
}
