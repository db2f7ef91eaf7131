/*
 * Looks up the reward's settings once at initialization, then on each use plays the effect and
 * hands those settings to the player. Effect and prize are independent: a missing director, effect
 * manager or effect skips only the visual part.
 */
#include "world/PokerTableInteractiveObject.h"

#include "core/InventoryItemSettings.h"
#include "core/SettingsManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"
#include "player/Player.h"

REGISTER_COMPONENT(PokerTableInteractiveObject);

void PokerTableInteractiveObject::Fields(engine::FieldVisitor& v) {
    InteractiveObject::Fields(v);
    Field(v, "RewardItemID", m_RewardItemID);
    Field(v, "Effect", m_Effect);
    Field(v, "EffectPosition", m_EffectPosition);
}

void PokerTableInteractiveObject::OnInitialized() {
    m_ItemSettings = SettingsManager::GetSettings<InventoryItemSettings>(m_RewardItemID);
}

void PokerTableInteractiveObject::OnInteraction(Agent* agent) {
    EffectManager* effects = GetGameplayDirector() ? GetGameplayDirector()->GetEffectManager() : nullptr;
    // Not tied to the player: another agent's use sets off the effect too, as only the prize below
    // checks who is playing.
    if (m_Effect && effects) {
        engine::SceneObject* at = m_EffectPosition ? m_EffectPosition : GetObject();
        if (GameplayEffect* effect = effects->GetEffect(m_Effect)) effect->Activate(at->GetTransform().Position());
    }
    // Only the player plays for a prize.
    if (auto* player = dynamic_cast<Player*>(agent)) player->PickupInventoryItem(m_ItemSettings);
}
