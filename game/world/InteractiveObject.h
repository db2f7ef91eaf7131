#pragma once
// Something in the level the player uses with the use button: a door, a machine, a ride, the exit. The base decides
// whether it may be used now (blocking rules), runs a use (sound, effect, the objects it controls, the kind's own
// reaction, finishing, unlocking, a chance to make guards come, switching related objects), counts a held use
// button for objects that need one, and glows while the player is near and facing it. Kinds react through hooks.
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/IHintItem.h"
#include "gameplay/IGameplayObject.h"
#include "player/GameplayEffectData.h"
#include "world/Highlight.h"
#include "world/IAttractiveObject.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
class Sprite;
} // namespace engine

class Agent;
class GameplayEffect;
class ItemSettings;

class InteractiveObject : public BaseBehaviour, public IGameplayObject, public IAttractiveObject, public IHintItem {
public:
    static constexpr float EFFECT_CHECK_TIME = 0.2f; // s between highlight checks

    enum class EBlockingType { None = 0, Attempts = 1, OtherObjects = 2, ActivationItems = 3, WaitingForWinish = 4 };

    // Other objects that must be finished first, and the first attempt (1 = the first try) it may be used in.
    struct Blockers {
        std::vector<InteractiveObject*> Objects;
        int MinAttempt = 0;
        void Fields(engine::FieldVisitor& v);
    };

    bool IsInitialized() const override { return m_IsInitialized; }
    GameplayDirector* GetGameplayDirector() const override { return m_GameplayDirector; }
    void Initialize(GameplayDirector* director) override;
    void Deinitialize() override;
    void Reset() override;

    // Where attracted guards go.
    engine::Vector3 Position() const override;
    void Inspect(Agent* /*agent*/) override {}

    const engine::Sprite* Icon() const override { return m_HintIcon; }
    int LabelID() const override { return m_ItemNameTextID; }
    std::string Label() const override { return GetHintText(); }

    // Uses the object now when it may be used; a refusal only tells the kind (OnInteractionFailed).
    bool Interact(Agent* agent);
    bool CanInteract(Agent* agent);
    // A use without any check (scripted commands, listeners); always true.
    bool RemoteInteraction(Agent* agent);
    // A held use button: the use happens, with every check again, once it was held for the activation duration.
    void StartInteraction(Agent* agent);
    void StopInteraction();
    // The first rule that keeps the player from using it.
    EBlockingType GetBlockingType() const;
    // Whether this object keeps the player from taking the item now.
    bool IsBlockingItem(const ItemSettings* item) const;

    bool ShowInteraction() const { return !m_IsFinished; }
    bool IsFinished() const { return m_IsFinished; }
    void SetIsFinished(bool finished) { m_IsFinished = finished; }
    bool IsInfoHidden() const { return m_IsInfoHidden; }
    bool HideButtonWhenNotReady() const { return m_HideButtonWhenNotReady; }
    bool IsProgressiveActivation() const { return m_ActivationDuration > 0.0f; }
    float ActivationProgress() const { return m_ActivationProgress; }
    float ActivationDuration() const { return m_ActivationDuration; }
    const std::string& ItemName() const;
    const std::string& ActivationText() const;
    const std::string& ActivationHint() const;
    int ItemNameTextID() const { return m_ItemNameTextID; }
    int ActivationHintID() const { return m_ActivationHintTextID; }
    const std::string& ActivationItemID() const { return m_ActivationItemID; }
    bool IsActivationRequired() const { return !m_ActivationItemID.empty() && !m_IsUnlocked; }
    bool IsUnlocked() const { return m_IsUnlocked; }
    bool WasActivated() const { return m_WasActivated; }
    const Blockers& BlockersInfo() const { return m_Blockers; }
    const engine::Sprite* ItemIcon() const { return m_Icon; }
    const engine::Sprite* InteractionIconOverride() const { return m_InteractionIconOverride; }
    engine::Vector3 ScanPosition() const;
    float ScanDistance() const { return m_ScanDistance; } // m; 0 or less: the scanner's own
    bool IsTriggerActivation() const { return m_IsTriggerActivation; }
    bool IsUsableByAI() const { return m_IsUsableByAI; }
    bool FinishAfterActivation() const { return m_FinishAfterActivation; }
    bool IsRemotelyControledItem() const { return m_IsRemotelyControledItem; }
    engine::AudioSource* Audio() const { return m_Audio; }
    const std::string& BlockingItem() const { return m_BlockingItem; }
    bool IsHighlighted() const { return m_Highlight.IsOn(); }

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    virtual const engine::AudioClip* ActivationSound() const { return m_ActivationSound; }
    virtual void OnInitialized() {}
    virtual void OnDeinitialized() {}
    virtual void OnReset() {}
    virtual void OnInteractionFinished(Agent* /*agent*/) {}
    virtual void OnInteraction(Agent* /*agent*/) {}
    virtual void OnInteractionFailed() {}
    virtual bool OnCanInteract(Agent* /*agent*/) { return true; }
    virtual bool CanBeUsedByAI(Agent* /*agent*/) { return false; }
    virtual std::string GetHintText() const { return {}; }
    // Once on the object's own source, else on the level's shared one for interactive objects.
    void PlayOneShot(const engine::AudioClip* clip);

    bool m_IsUsableByAI = false;
    float m_ActivationDuration = 0.0f; // s the use button must be held; 0 or less: a press uses it

private:
    void InteractInternal(Agent* agent);
    void UpdateHighlight(float dt);
    void StartHighlight();
    void StopHighlight();
    engine::Vector3 EffectPosition(const GameplayEffectData& effect) const;

    // Set on the object in the level.
    const engine::Sprite* m_Icon = nullptr;
    const engine::Sprite* m_HintIcon = nullptr;
    const engine::Sprite* m_InteractionIconOverride = nullptr;
    bool m_IsInfoHidden = false;
    bool m_HideButtonWhenNotReady = false;
    std::string m_ActivationItemID; // inventory item needed for the first use; empty: none
    bool m_FinishAfterActivation = false;
    bool m_IsResetable = false;
    float m_ScanDistance = 0.0f;                   // m; 0 or less: the settings' scan distance
    engine::SceneObject* m_ScanPosition = nullptr; // what the scanner aims at; none: the object
    std::vector<engine::SceneObject*> m_ObjectsToActivate;
    std::vector<engine::SceneObject*> m_ObjectsToDeactivate;
    bool m_IsTriggerActivation = false;
    Blockers m_Blockers;
    std::string m_BlockingItem; // item that cannot be taken while this object is not finished; empty: none
    std::vector<InteractiveObject*> m_RemotelyControlledItems;
    bool m_IsRemotelyControledItem = false;
    float m_AttractEnemyChance = 0.0f;                // 0..1 per use by the player
    engine::SceneObject* m_AttractivePoint = nullptr; // none: the object
    int m_ItemNameTextID = 0;
    int m_ActivationHintTextID = 0;
    int m_ActivationTextTextID = 0;
    const engine::AudioClip* m_ActivationSound = nullptr;
    GameplayEffectData m_ActivationEffect;
    GameplayEffectData m_HighlightEffect;
    bool m_HighlightUntilActivation = false;

    engine::AudioSource* m_Audio = nullptr;
    bool m_IsFinished = false;
    GameplayDirector* m_GameplayDirector = nullptr;
    bool m_IsInitialized = false;
    bool m_IsUnlocked = false;
    Highlight m_Highlight;
    float m_EffectRange = 0.0f;        // m
    float m_ActivationProgress = 0.0f; // s held
    bool m_WasActivated = false;
    Agent* m_InteractingAgent = nullptr;
    bool m_IsInUse = false; // a use runs now: objects controlling each other are used once each
};
