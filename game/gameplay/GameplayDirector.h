#pragma once
// Runs one game in the level: applies the difficulty, sets up the level's managers and objects, opens the game with
// the start view, counts play time, watches for pursuits, handles catches (busted, lives, respawn, game over) and
// ends the game in success at the exit. Everything in the level reaches shared state through it.
#include <deque>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/EControlType.h"
#include "core/EDifficulty.h"
#include "gameplay/Wish.h"
#include "gameplay/WishlistGenerator.h"
#include "scenes/ISceneObject.h"

class AudioManager;
class DifficultyControlledItem;
class EffectManager;
class EmotesManager;
class Enemy;
class GameScene;
class GameSettings;
class GameplayADsManager;
class IGameplayObject;
class InteractiveObject;
class ISecret;
class ISecurityObject;
class MessageArg;
class MoneyManager;
class Pickup;
class Player;
class SpawnManager;
class SpawnPoint;
class Waypoint;
class WaypointsManager;
struct DifficultySettings;
struct MessageSettings;

class GameplayDirector : public BaseBehaviour, public ISceneObject {
public:
    static constexpr float PURSUIT_START_CHECK_INTERVAL = 0.25f; // s
    static constexpr float PURSUIT_END_CHECK_INTERVAL = 3.0f;    // s
    static constexpr float START_VIEW_TIME = 1.0f;               // s
    static constexpr float BUSTED_TIME = 2.5f;                   // s

    // Scene service.
    void Initialize(IScene* scene) override;
    void Deinitialize() override;
    void Start(IScene* scene) override;
    bool IsReadyForActivation() const override;

    bool CanFinishGame() const;
    float GetWishesProgress() const;
    int GetRemainingWishes() const;
    void FinishGame(BaseBehaviour* interactiveObject);
    void Pause(bool pause);
    void AddLife();
    void DisableSecurity();
    void SetMusicVolume(float volume);
    float MusicVolume() const;

    GameScene* Scene() const { return m_Scene; }
    const ::GameSettings* GetGameSettings() const { return m_GameSettings; }
    const DifficultySettings* Difficulty() const { return m_Difficulty; }
    AudioManager* GetAudioManager() const { return m_AudioManager; }
    WaypointsManager* GetWaypointsManager() const { return m_WaypointsManager; }
    SpawnManager* GetSpawnManager() const { return m_SpawnManager; }
    MoneyManager* GetMoneyManager() const { return m_MoneyManager; }
    EmotesManager* GetEmotesManager() const { return m_EmotesManager; }
    EffectManager* GetEffectManager() const { return m_EffectManager; }
    Player* GetPlayer() const { return m_Player; }
    const std::vector<Enemy*>& Enemies() const;
    EControlType ControlType() const;
    const std::vector<Waypoint*>& Waypoints() const { return m_Waypoints; }
    const std::vector<SpawnPoint*>& SpawnPoints() const { return m_SpawnPoints; }
    const std::vector<Wish>& Wishlist() const { return m_Wishlist; }
    const std::vector<Pickup*>& Pickups() const { return m_Pickups; }
    const std::vector<IGameplayObject*>& GameplayObjects() const { return m_GameplayObjects; }
    const std::vector<InteractiveObject*>& InteractiveObjects() const { return m_InteractiveObjects; }
    const std::vector<ISecret*>& Secrets() const { return m_Secrets; }
    int Attempt() const { return m_Attempt; }
    int Lives() const { return m_Lives; }
    int MaxLives() const { return m_MaxLives; }
    int MinWishesToFulfill() const { return m_MinWishesToFulfill; }
    // The wishes a game asks of a list of `wishes` for a difficulty's fraction (0..1): truncated, 0.7 of 5 is 3.
    static int MinWishesFor(float fraction, int wishes) { return int(fraction * float(wishes)); }
    bool IsGameRunning() const { return m_IsGameRunning; }
    bool IsPursuit() const { return m_IsPursuit; }
    float PlayTime() const { return m_PlayTime; }
    bool IsInitialized() const { return m_IsInitialized; }
    // The director of the level that is loaded, found without a search; none outside a level.
    static GameplayDirector* Current() { return s_Current; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnUpdate() override;
    void OnAwake() override;
    void OnDestroy() override;

private:
    void SetDifficulty();
    void LoadGameplayObjects();
    void SpawnItems();
    void ScheduleNextPlayerSpeakMessage();
    void DeliverPlayerSpeakMessage();
    void UpdatePursuit(float dt);
    void OnPlayerCatched(const MessageArg& sender, const MessageArg& payload);
    engine::Task GameStart();
    engine::Task Catch();
    engine::Task GameOver();
    engine::Task Success();

    EDifficulty m_InitialDifficulty = EDifficulty::Normal; // scene data: for development starts of the level
    GameScene* m_Scene = nullptr;
    const ::GameSettings* m_GameSettings = nullptr;
    const DifficultySettings* m_Difficulty = nullptr;
    AudioManager* m_AudioManager = nullptr;
    WaypointsManager* m_WaypointsManager = nullptr;
    SpawnManager* m_SpawnManager = nullptr;
    MoneyManager* m_MoneyManager = nullptr;
    EmotesManager* m_EmotesManager = nullptr;
    EffectManager* m_EffectManager = nullptr;
    GameplayADsManager* m_GameplayADsManager = nullptr;
    Player* m_Player = nullptr;
    int m_Attempt = 1;
    int m_Lives = 0;
    int m_MaxLives = 0;
    int m_MinWishesToFulfill = 0;
    bool m_IsGameRunning = false;
    static inline GameplayDirector* s_Current = nullptr;
    float m_PlayTime = 0.0f; // s
    std::vector<Waypoint*> m_Waypoints;
    std::vector<SpawnPoint*> m_SpawnPoints;
    std::deque<const MessageSettings*> m_Messages;
    std::vector<IGameplayObject*> m_GameplayObjects;
    std::vector<InteractiveObject*> m_InteractiveObjects;
    std::vector<Pickup*> m_Pickups;
    std::vector<ISecurityObject*> m_SecurityObjects;
    std::vector<Wish> m_Wishlist;
    std::vector<ISecret*> m_Secrets;
    WishlistGenerator m_WishlistGenerator;
    float m_MesageTime = 0.0f; // scene time when the next player-speak message is due; <= 0: none
    bool m_IsPursuit = false;
    float m_PursuitCheckTime = 0.0f; // s to the next pursuit check
    bool m_IsInitialized = false;
};
