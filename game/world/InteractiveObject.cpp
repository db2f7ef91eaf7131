/*
 * Decides whether an object may be used and carries out the use. Interact checks through
 * CanInteract first, RemoteInteraction skips the checks, and both end in InteractInternal, which
 * also runs the controlled objects and calls the hooks of the derived kind. A held button is
 * counted in OnUpdate and ends in a normal Interact. The finished, unlocked and activated flags
 * set by a use feed back into later checks and into the highlight. Initialize must come first, as
 * it supplies the director, the audio source and the highlight range.
 */
#include "world/InteractiveObject.h"

#include <algorithm>

#include "ai/Enemy.h"
#include "audio/AudioManager.h"
#include "core/GameSettings.h"
#include "core/ItemSettings.h"
#include "core/LocalizationManager.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"
#include "player/Player.h"
#include "world/ExitInteractiveObject.h"

REGISTER_COMPONENT(InteractiveObject);

namespace {
// Text() returns a reference, so its empty answer has to outlive the call.
const std::string NO_TEXT;

const std::string& Text(int id) {
    return id > 0 ? LocalizationManager::GetText(id) : NO_TEXT;
}
} // namespace

void InteractiveObject::Blockers::Fields(engine::FieldVisitor& v) {
    Field(v, "Objects", Objects);
    Field(v, "MinAttempt", MinAttempt);
}

void InteractiveObject::Fields(engine::FieldVisitor& v) {
    Field(v, "Icon", m_Icon);
    Field(v, "HintIcon", m_HintIcon);
    Field(v, "InteractionIconOverride", m_InteractionIconOverride);
    Field(v, "IsInfoHidden", m_IsInfoHidden);
    Field(v, "HideButtonWhenNotReady", m_HideButtonWhenNotReady);
    Field(v, "ActivationItemID", m_ActivationItemID);
    Field(v, "FinishAfterActivation", m_FinishAfterActivation);
    Field(v, "IsUsableByAI", m_IsUsableByAI);
    Field(v, "IsResetable", m_IsResetable);
    Field(v, "ScanDistance", m_ScanDistance);
    Field(v, "ActivationDuration", m_ActivationDuration);
    Field(v, "ScanPosition", m_ScanPosition);
    Field(v, "ObjectsToActivate", m_ObjectsToActivate);
    Field(v, "ObjectsToDeactivate", m_ObjectsToDeactivate);
    Field(v, "IsTriggerActivation", m_IsTriggerActivation);
    Field(v, "Blockers", m_Blockers);
    Field(v, "BlockingItem", m_BlockingItem);
    Field(v, "RemotelyControlledItems", m_RemotelyControlledItems);
    Field(v, "IsRemotelyControledItem", m_IsRemotelyControledItem);
    Field(v, "AttractEnemyChance", m_AttractEnemyChance);
    Field(v, "AttractivePoint", m_AttractivePoint);
    Field(v, "ItemNameTextID", m_ItemNameTextID);
    Field(v, "ActivationHintTextID", m_ActivationHintTextID);
    Field(v, "ActivationTextTextID", m_ActivationTextTextID);
    Field(v, "ActivationSound", m_ActivationSound);
    Field(v, "ActivationEffect", m_ActivationEffect);
    Field(v, "HighlightEffect", m_HighlightEffect);
    Field(v, "HighlightUntilActivation", m_HighlightUntilActivation);
}

void InteractiveObject::Initialize(GameplayDirector* director) {
    m_GameplayDirector = director;
    m_Audio = GetObject()->GetComponent<engine::AudioSource>();
    const GameSettings* settings = director ? director->GetGameSettings() : nullptr;
    // Without settings the range falls back to the default of InteractiveObjectSettings.
    m_EffectRange = settings ? settings->InteractiveObjects.EffectRange : InteractiveObjectSettings{}.EffectRange;
    // The hook runs once director, audio source and range are set, but IsInitialized() still
    // answers false inside it.
    OnInitialized();
    m_IsInitialized = true;
}

void InteractiveObject::Deinitialize() {
    OnDeinitialized();
}

void InteractiveObject::Reset() {
    // Objects not marked resetable keep their state, and their hook is not called.
    if (m_IsResetable) OnReset();
}

engine::Vector3 InteractiveObject::Position() const {
    return m_AttractivePoint ? m_AttractivePoint->GetTransform().Position() : GetTransform().Position();
}

engine::Vector3 InteractiveObject::ScanPosition() const {
    return m_ScanPosition ? m_ScanPosition->GetTransform().Position() : GetTransform().Position();
}

const std::string& InteractiveObject::ItemName() const {
    return Text(m_ItemNameTextID);
}

const std::string& InteractiveObject::ActivationText() const {
    return Text(m_ActivationTextTextID);
}

const std::string& InteractiveObject::ActivationHint() const {
    return Text(m_ActivationHintTextID);
}

bool InteractiveObject::CanInteract(Agent* agent) {
    if (m_IsFinished || m_IsRemotelyControledItem) return false;
    // Guards only ask the kind: locks and blockers are the player's puzzle.
    if (dynamic_cast<Enemy*>(agent)) return CanBeUsedByAI(agent);
    if (GetBlockingType() != EBlockingType::None) return false;
    return OnCanInteract(agent);
}

// The order of the tests decides which reason is reported when several apply: attempts, then other
// objects, then the item, then the wishes. Without a director the attempt counts as 1, so a
// MinAttempt of 2 blocks and one of 0 or 1 does not.
InteractiveObject::EBlockingType InteractiveObject::GetBlockingType() const {
    int attempt = m_GameplayDirector ? m_GameplayDirector->Attempt() : 1;
    if (attempt < m_Blockers.MinAttempt) return EBlockingType::Attempts;
    for (const InteractiveObject* blocker : m_Blockers.Objects) {
        // Only an enabled, unfinished object blocks; a blocker that is switched off counts as out
        // of the way.
        if (blocker && blocker->IsActiveAndEnabled() && !blocker->IsFinished()) return EBlockingType::OtherObjects;
    }
    Player* player = m_GameplayDirector ? m_GameplayDirector->GetPlayer() : nullptr;
    // The item is asked for only until the first completed use sets m_IsUnlocked. With no player
    // to ask, a locked object stays blocked.
    if (!m_ActivationItemID.empty() && !m_IsUnlocked && !(player && player->HasInventoryItem(m_ActivationItemID)))
        return EBlockingType::ActivationItems;
    // Applies to exits alone. A missing player counts as 0 wishes, so a minimum of 2 blocks and a
    // minimum of 0 lets the use through.
    if (dynamic_cast<const ExitInteractiveObject*>(this) && m_GameplayDirector &&
        (player ? player->WishesFulfilled() : 0) < m_GameplayDirector->MinWishesToFulfill())
        return EBlockingType::WaitingForWinish;
    return EBlockingType::None;
}

bool InteractiveObject::Interact(Agent* agent) {
    if (!CanInteract(agent)) {
        OnInteractionFailed();
        return false;
    }
    InteractInternal(agent);
    return true;
}

bool InteractiveObject::RemoteInteraction(Agent* agent) {
    // If a use of this object is already running, the call does nothing, yet the answer is still
    // true.
    InteractInternal(agent);
    return true;
}

// Runs one use from start to end in a fixed order: sound and effect, controlled objects, the
// kind's own reaction, noise, finishing, unlocking, the message, then the switching of related
// objects. Hooks and listeners see only the flags set up to their step.
void InteractiveObject::InteractInternal(Agent* agent) {
    // Objects that control each other in a ring are each used once per use.
    if (m_IsInUse) return;
    m_IsInUse = true;
    PlayOneShot(ActivationSound());
    EffectManager* effects = m_GameplayDirector ? m_GameplayDirector->GetEffectManager() : nullptr;
    if (m_ActivationEffect.Effect && effects) {
        if (GameplayEffect* effect = effects->GetEffect(m_ActivationEffect.Effect))
            effect->Activate(EffectPosition(m_ActivationEffect));
    }
    // Controlled objects complete their whole use before this object's own reaction. They are
    // called without CanInteract, which would refuse those marked as remotely controlled. If A
    // controls B and B controls A, using A runs B, whose call back to A returns at once because A
    // is in use.
    for (InteractiveObject* controlled : m_RemotelyControlledItems) {
        if (controlled && !controlled->IsFinished()) controlled->InteractInternal(agent);
    }
    OnInteraction(agent);
    // A chance of 0 is ruled out first, because a draw of exactly 0 would pass the <= test.
    if (dynamic_cast<Player*>(agent) && m_AttractEnemyChance > 0.0f &&
        engine::Random::Value() <= m_AttractEnemyChance) {
        Messages::Send(MessageID::Noise::Appeared, this);
    }
    if (m_FinishAfterActivation) {
        // Set before the hook, so a kind reacting in OnInteractionFinished already sees itself as
        // finished.
        m_IsFinished = true;
        OnInteractionFinished(agent);
    }
    // Any completed use unlocks, including one by a guard or through another object, and later
    // uses no longer need the item.
    m_IsUnlocked = true;
    Messages::Send(MessageID::InteractiveObject::Activated, this);
    // Set after the message: during the first use a listener running inside Send still reads
    // WasActivated() as false.
    m_WasActivated = true;
    for (engine::SceneObject* o : m_ObjectsToActivate) {
        if (o) o->SetActive(true);
    }
    for (engine::SceneObject* o : m_ObjectsToDeactivate) {
        if (o) o->SetActive(false);
    }
    // Released at the very end, so a hook or listener that tries to use this object again during
    // the use gets nothing.
    m_IsInUse = false;
}

void InteractiveObject::StartInteraction(Agent* agent) {
    // Objects used by a single press never store an agent here, so OnUpdate has nothing to count
    // for them.
    if (m_ActivationDuration <= 0.0f) return;
    m_ActivationProgress = 0.0f;
    m_InteractingAgent = agent;
}

void InteractiveObject::StopInteraction() {
    m_ActivationProgress = 0.0f;
    m_InteractingAgent = nullptr;
}

bool InteractiveObject::IsBlockingItem(const ItemSettings* item) const {
    if (!item || m_IsFinished || m_BlockingItem.empty()) return false;
    return item->ID() == m_BlockingItem;
}

void InteractiveObject::OnUpdate() {
    float dt = engine::Time::DeltaTime();
    UpdateHighlight(dt);
    if (m_InteractingAgent && m_ActivationDuration > 0.0f) {
        // With a duration of 1.5 s and frames of 0.5 s the progress goes 0.5, 1.0, 1.5, and the
        // third update triggers the use.
        m_ActivationProgress += dt;
        if (m_ActivationProgress >= m_ActivationDuration) {
            // Copied because StopInteraction clears the member. Stopping before the use makes one
            // hold give one use, even when Interact is refused.
            Agent* agent = m_InteractingAgent;
            StopInteraction();
            Interact(agent);
        }
    }
}

void InteractiveObject::UpdateHighlight(float dt) {
    if (!m_HighlightEffect.Effect) return;
    // Tested ahead of the timer, so the glow goes out on the next update instead of waiting for
    // the next check.
    if (m_IsFinished || (m_HighlightUntilActivation && m_WasActivated)) {
        StopHighlight();
        return;
    }
    // CheckDue stands first so that the timer counts down on each call that gets here, whatever
    // the range is.
    if (!m_Highlight.CheckDue(dt, EFFECT_CHECK_TIME) || m_EffectRange <= 0.0f) return;
    Player* player = m_GameplayDirector ? m_GameplayDirector->GetPlayer() : nullptr;
    if (!player) return;
    if (Highlight::IsPlayerNear(*player, GetTransform().Position(), m_EffectRange)) {
        StartHighlight();
    } else {
        StopHighlight();
    }
}

void InteractiveObject::StartHighlight() {
    m_Highlight.Start(m_GameplayDirector, m_HighlightEffect.Effect, EffectPosition(m_HighlightEffect), GetObject());
}

void InteractiveObject::StopHighlight() {
    m_Highlight.Stop();
}

engine::Vector3 InteractiveObject::EffectPosition(const GameplayEffectData& effect) const {
    return effect.Position ? effect.Position->GetTransform().Position() : GetTransform().Position();
}

void InteractiveObject::PlayOneShot(const engine::AudioClip* clip) {
    if (!clip) return;
    engine::AudioSource* source = m_Audio;
    if (!source && m_GameplayDirector && m_GameplayDirector->GetAudioManager())
        source = m_GameplayDirector->GetAudioManager()->Interactives();
    if (source) source->PlayOneShot(clip);
}
