/*
 * Builds the abilities an agent's settings list, pairs each with a world object made from its
 * template, and passes on frame time and game messages to them. A taken item unlocks the first
 * ability whose settings name it, and a caught player ends the abilities that run. The abilities
 * are owned here, while their world objects live in the scene and point back to them.
 */
#include "player/AbilityManager.h"

#include "ai/Agent.h"
#include "core/AbilitySettings.h"
#include "core/AgentSettings.h"
#include "core/InventoryItemSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "player/Ability.h"
#include "player/AbilityDecoy.h"
#include "player/AbilityObjectDecoy.h"
#include "player/AbilityObjectScan.h"
#include "player/AbilityScan.h"

REGISTER_COMPONENT(AbilityManager);

namespace {
// The template's instance and its object of kind T; none, with the instance gone again, when it has none.
template <class T> T* MakeObject(const AbilitySettings& settings, engine::SceneObject* parent, engine::Scene* scene) {
    if (!settings.Template) return nullptr;
    engine::SceneObject* object = settings.Template->Instantiate(parent, scene);
    T* typed = object ? object->GetComponent<T>() : nullptr;
    // An instance without the wanted component is destroyed here, as it would otherwise stay in
    // the world with nothing to control it.
    if (!typed && object) object->Destroy();
    return typed;
}
} // namespace

AbilityManager::AbilityManager() = default;
AbilityManager::~AbilityManager() = default;

std::unique_ptr<Ability> AbilityManager::CreateAbility(const AbilitySettings& settings, Agent* owner) {
    engine::SceneObject* ownerObject = owner->GetObject();
    std::unique_ptr<Ability> ability;
    AbilityObject* object = nullptr;
    switch (settings.Type) {
    case EAbility::Scan: {
        // The wave rides on the player.
        auto* wave = MakeObject<AbilityObjectScan>(settings, ownerObject, nullptr);
        if (wave) ability = std::make_unique<AbilityScan>(&settings, owner, wave);
        object = wave;
        break;
    }
    case EAbility::Decoy: {
        // Unlike the wave, the decoy gets no parent, so it stays where it was set down while the
        // player walks on.
        auto* decoy = MakeObject<AbilityObjectDecoy>(settings, nullptr, ownerObject->GetScene());
        if (decoy) ability = std::make_unique<AbilityDecoy>(&settings, owner, decoy);
        object = decoy;
        break;
    }
    default:
        engine::Log::Error("AbilityManager \"" + ownerObject->Path() + "\": the ability \"" + settings.ID() +
                           "\" is of no known type; it is left out");
        return nullptr;
    }
    // Each case makes the ability only together with its object, so no object here also means no
    // ability.
    if (!object) {
        engine::Log::Error("AbilityManager \"" + ownerObject->Path() + "\": the ability \"" + settings.ID() +
                           "\" has no template of its kind; it is left out");
        return nullptr;
    }
    // The object keeps a plain pointer to the ability. Moving the unique_ptr into the list later
    // does not change that address, but the pointer is good only as long as the ability lives.
    object->Initialize(owner, ability.get());
    return ability;
}

Ability* AbilityManager::GetAbility(EAbility type) const {
    for (const auto& ability : m_Abilities) {
        if (ability->Type() == type) return ability.get();
    }
    return nullptr;
}

void AbilityManager::OnInitialize(Agent* agent) {
    // Both subscriptions come before the early return for an agent without settings, so
    // OnDeinitialize has the same pair to drop in either case.
    Messages::Subscribe(MessageID::Player::InventoryItemTaken, this, &AbilityManager::OnInventoryItemTaken);
    Messages::Subscribe(MessageID::Player::Catched, this, &AbilityManager::OnPlayerCatched);
    m_Abilities.clear();
    m_Abilities.reserve(ABILITIES_CAPACITY);
    if (!agent->Settings()) return;
    for (const std::string& id : agent->Settings()->Abilities) {
        const auto* settings = SettingsManager::GetSettings<AbilitySettings>(id);
        // An identifier without an ability record is passed over and the rest of the list is still
        // built.
        if (!settings) continue;
        if (std::unique_ptr<Ability> ability = CreateAbility(*settings, agent))
            m_Abilities.push_back(std::move(ability));
    }
}

void AbilityManager::OnDeinitialize(Agent* /*agent*/) {
    Messages::Unsubscribe(MessageID::Player::InventoryItemTaken, this, &AbilityManager::OnInventoryItemTaken);
    Messages::Unsubscribe(MessageID::Player::Catched, this, &AbilityManager::OnPlayerCatched);
}

void AbilityManager::OnUpdate(float deltaTime) {
    for (size_t i = m_Abilities.size(); i-- > 0;)
        m_Abilities[i]->Update(deltaTime);
}

void AbilityManager::OnInventoryItemTaken(const MessageArg& /*sender*/, const MessageArg& payload) {
    const auto* item = payload.As<InventoryItemSettings>();
    if (!item) return;
    for (const auto& ability : m_Abilities) {
        // The search ends at the first match: of two abilities that ask for the same item, only
        // the earlier one in the settings is unlocked.
        if (ability->Settings()->ItemID != item->ID()) continue;
        ability->SetIsAvailable(true);
        Messages::Send(MessageID::Ability::Unlocked, this, ability.get());
        return;
    }
}

void AbilityManager::OnPlayerCatched(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    // Deactiavate does nothing for an ability that is not running, so only the running ones
    // announce their end.
    for (const auto& ability : m_Abilities)
        ability->Deactiavate();
}
