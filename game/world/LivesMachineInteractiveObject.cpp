/*
 * Sells lives while the director's count is below its maximum and takes the machine out of the
 * level with the sale that fills it. OnCanInteract decides whether there is an offer, Grant adds
 * the life, and at the maximum Grant starts Despawn, which switches the object off.
 * OnPlayerRespawned switches it on again, so the subscription follows OnInitialized and
 * OnDeinitialized, not the object's active state.
 */
#include "world/LivesMachineInteractiveObject.h"

#include "audio/AudioManager.h"
#include "core/LocalizationManager.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"
#include "player/Player.h"

REGISTER_COMPONENT(LivesMachineInteractiveObject);

void LivesMachineInteractiveObject::Fields(engine::FieldVisitor& v) {
    VendingMachineInteractiveObject::Fields(v);
    Field(v, "DespawnEffect", m_DespawnEffect);
    Field(v, "DespawnSound", m_DespawnSound);
    Field(v, "LifeAddedSound", m_LifeAddedSound);
}

void LivesMachineInteractiveObject::OnInitialized() {
    VendingMachineInteractiveObject::OnInitialized();
    Messages::Subscribe(MessageID::Player::Respawned, this, &LivesMachineInteractiveObject::OnPlayerRespawned);
    m_IsSubscribed = true;
}

void LivesMachineInteractiveObject::OnDeinitialized() {
    VendingMachineInteractiveObject::OnDeinitialized();
    if (m_IsSubscribed)
        Messages::Unsubscribe(MessageID::Player::Respawned, this, &LivesMachineInteractiveObject::OnPlayerRespawned);
    m_IsSubscribed = false;
}

// The cast refuses a null agent and one that is not a Player. With a maximum of 3, a count of 2
// passes and 3 does not.
bool LivesMachineInteractiveObject::OnCanInteract(Agent* agent) {
    GameplayDirector* director = GetGameplayDirector();
    return VendingMachineInteractiveObject::OnCanInteract(agent) && dynamic_cast<Player*>(agent) && director &&
           director->Lives() < director->MaxLives();
}

std::string LivesMachineInteractiveObject::OfferText() const {
    return LocalizationManager::GetText(OFFER_TEXT_ID);
}

void LivesMachineInteractiveObject::Grant(Player& /*player*/) {
    GameplayDirector* director = GetGameplayDirector();
    director->AddLife();
    AudioManager* audio = director->GetAudioManager();
    engine::AudioSource* source = audio ? audio->Interactives() : nullptr;
    if (source && m_LifeAddedSound) source->PlayOneShot(m_LifeAddedSound);
    // Read after AddLife, so the new life counts: with a maximum of 3, reaching 2 returns here and
    // reaching 3 goes on to the despawn.
    if (director->Lives() < director->MaxLives()) return;
    if (source && m_DespawnSound) source->PlayOneShot(m_DespawnSound);
    EffectManager* effects = director->GetEffectManager();
    if (GameplayEffect* effect = effects ? effects->GetEffect(m_DespawnEffect.Effect) : nullptr)
        effect->Activate(Position());
    StartTask(Despawn());
}

// The wait keeps the object active for the rest of the frame, so whatever called Grant finishes
// before the machine is switched off.
engine::Task LivesMachineInteractiveObject::Despawn() {
    co_await engine::NextFrame();
    GetObject()->SetActive(false);
}

void LivesMachineInteractiveObject::OnPlayerRespawned(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    // A life was lost, so there is something to offer again.
    GetObject()->SetActive(true);
}
