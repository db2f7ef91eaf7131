/*
 * Drives one game from level setup to its end. Initialize picks the difficulty, draws the wish
 * list, sets up managers and objects and spawns the items; Start then launches GameStart, which
 * brings in the player and opens play. From there OnUpdate delivers timed messages, polls the
 * guards for a pursuit and counts play time, while the Catched message launches Catch and
 * FinishGame launches Success. These coroutines share m_IsGameRunning, which stays false while
 * their views are up, and m_Lives, by which Catch learns from GameOver whether to go on.
 */
#include "gameplay/GameplayDirector.h"

#include <limits>

#include "ai/EmotesManager.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/Waypoint.h"
#include "ai/WaypointsManager.h"
#include "audio/AudioManager.h"
#include "core/GameSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "core/UserSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/DifficultyControlledItem.h"
#include "gameplay/IGameplayObject.h"
#include "gameplay/ISecret.h"
#include "gameplay/ISecurityObject.h"
#include "gameplay/MoneyManager.h"
#include "gameplay/SpawnManager.h"
#include "gameplay/SpawnPoint.h"
#include "gui/Frontend.h"
#include "gui/views/BustedView.h"
#include "gui/views/GameOverView.h"
#include "gui/views/GameSuccessView.h"
#include "gui/views/GameplayStartView.h"
#include "gui/views/RespawnView.h"
#include "marketing/AdsManager.h"
#include "marketing/GameplayADsManager.h"
#include "player/EffectManager.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "scenes/GameScene.h"
#include "world/InteractiveObject.h"
#include "world/Pickup.h"

REGISTER_COMPONENT(GameplayDirector);

namespace {
// Lets Enemies() return a reference even when the level has no spawn manager.
const std::vector<Enemy*> NO_ENEMIES;

template <class T> T* FindBelow(engine::SceneObject* o) {
    return o->GetComponentInChildren<T>(true);
}
} // namespace

void GameplayDirector::Fields(engine::FieldVisitor& v) {
    Field(v, "InitialDifficulty", m_InitialDifficulty);
}

// The order matters: the difficulty and the wish list come before the managers, the player is
// fetched from the initialized spawn manager, and the wish target needs the finished list.
void GameplayDirector::Initialize(IScene* scene) {
    m_Scene = dynamic_cast<GameScene*>(scene);
    m_GameSettings = &SettingsManager::Instance().GameSettings();
    m_Attempt = 1;
    m_MaxLives = m_GameSettings->MaxLives;
    m_Lives = m_GameSettings->BasicStartLives;
    // Adds one to the counter kept between runs; m_Attempt counts within this game only.
    UserSettings::SetAttempts(1);
    SetDifficulty();

    engine::SceneObject* o = GetObject();
    m_Waypoints.clear();
    m_SpawnPoints.clear();
    o->GetComponentsInChildren(m_Waypoints, false);
    o->GetComponentsInChildren(m_SpawnPoints, false);
    m_WaypointsManager = FindBelow<WaypointsManager>(o);
    m_AudioManager = FindBelow<AudioManager>(o);
    m_SpawnManager = FindBelow<SpawnManager>(o);
    m_MoneyManager = FindBelow<MoneyManager>(o);
    m_EmotesManager = FindBelow<EmotesManager>(o);
    m_EffectManager = FindBelow<EffectManager>(o);
    m_GameplayADsManager = FindBelow<GameplayADsManager>(o);

    m_WishlistGenerator.GenerateWishlist(m_Wishlist);
    // Managers are initialized in the order listed, and those the level lacks are skipped.
    for (GameplayManager* manager : std::initializer_list<GameplayManager*>{
             m_SpawnManager, m_WaypointsManager, m_AudioManager, m_MoneyManager, m_EmotesManager, m_EffectManager}) {
        if (manager) manager->Initialize(this);
    }
    m_Player = m_SpawnManager ? m_SpawnManager->GetPlayer() : nullptr;
    if (m_GameplayADsManager) m_GameplayADsManager->Initialize(this);

    // Without a difficulty the target is 0, so CanFinishGame is true from the start.
    float fraction = m_Difficulty ? m_Difficulty->MinWishesToFulfill : 0.0f;
    m_MinWishesToFulfill = MinWishesFor(fraction, int(m_Wishlist.size()));
    LoadGameplayObjects();
    SpawnItems();
    // Going through the setter also starts the music if it is not playing yet.
    SetMusicVolume(UserSettings::GetMusiVolume());
    m_Messages.clear();
    for (const MessageSettings& message : m_GameSettings->Messages)
        m_Messages.push_back(&message);
    // Deinitialize must undo this with the same arguments.
    Messages::Subscribe(MessageID::Player::Catched, this, &GameplayDirector::OnPlayerCatched);
    m_IsInitialized = true;
}

void GameplayDirector::SetDifficulty() {
    EDifficulty type = UserSettings::GetDifficulty();
    // DEBUG is not looked up itself; it stands for the level's own difficulty.
    if (type == EDifficulty::DEBUG) type = m_InitialDifficulty;
    m_Difficulty = m_GameSettings->GetDificultySettings(type);
    if (!m_Difficulty) {
        // A stored difficulty without a record: the level's own, then the first there is.
        m_Difficulty = m_GameSettings->GetDificultySettings(m_InitialDifficulty);
        if (!m_Difficulty && !m_GameSettings->Dificulties.empty()) m_Difficulty = &m_GameSettings->Dificulties.front();
        engine::Log::Error("No difficulty record for difficulty " + std::to_string(int(type)) + "; playing " +
                           (m_Difficulty ? std::to_string(int(m_Difficulty->Type)) : std::string("without one")));
    }
    std::vector<DifficultyControlledItem*> items;
    GetObject()->GetComponentsInChildren(items, true);
    // Items are told even when no record was found; they then stay as they are.
    for (DifficultyControlledItem* item : items)
        item->SetDifficulty(m_Difficulty);
}

void GameplayDirector::LoadGameplayObjects() {
    std::vector<engine::Component*> components;
    // The components are collected before any of them is initialized, so one that an Initialize
    // call adds is not visited here.
    GetObject()->GetComponentsInChildren(components, true);
    m_GameplayObjects.clear();
    m_InteractiveObjects.clear();
    m_InteractiveObjects.reserve(32);
    m_SecurityObjects.clear();
    m_Secrets.clear();
    for (engine::Component* c : components) {
        auto* object = dynamic_cast<IGameplayObject*>(c);
        if (!object) continue;
        m_GameplayObjects.push_back(object);
        object->Initialize(this);
        // The lists overlap: one component can be interactive, a security object and a secret at
        // once, and it stays in m_GameplayObjects too.
        if (auto* interactive = dynamic_cast<InteractiveObject*>(c)) m_InteractiveObjects.push_back(interactive);
        if (auto* security = dynamic_cast<ISecurityObject*>(c)) m_SecurityObjects.push_back(security);
        if (auto* secret = dynamic_cast<ISecret*>(c)) m_Secrets.push_back(secret);
    }
}

void GameplayDirector::SpawnItems() {
    m_Pickups.clear();
    if (!m_SpawnManager) return;
    for (const Wish& wish : m_Wishlist) {
        // A wish for which the spawn manager returns no pickup is passed over, so m_Pickups can be
        // shorter than the wish list.
        if (Pickup* pickup = m_SpawnManager->SpawnItem(wish.Item)) {
            pickup->Initialize(wish);
            m_Pickups.push_back(pickup);
        }
    }
    m_SpawnManager->SpawnForcedItems(m_Pickups);
    m_SpawnManager->SpawnInventoryItems(m_Pickups);
}

void GameplayDirector::Deinitialize() {
    Messages::Unsubscribe(MessageID::Player::Catched, this, &GameplayDirector::OnPlayerCatched);
    // No guard's memory outlives the level.
    FactsManager::ResetPool();
}

bool GameplayDirector::IsReadyForActivation() const {
    // One object that is not initialized holds the level back; with no objects the answer is true
    // at once.
    for (IGameplayObject* o : m_GameplayObjects) {
        if (!o->IsInitialized()) return false;
    }
    return true;
}

void GameplayDirector::OnAwake() {
    s_Current = this;
}

void GameplayDirector::OnDestroy() {
    // If another director has awoken in the meantime, its entry must survive the destruction of
    // this one.
    if (s_Current == this) s_Current = nullptr;
}

void GameplayDirector::Start(IScene* /*scene*/) {
    StartTask(GameStart());
}

bool GameplayDirector::CanFinishGame() const {
    return (m_Player ? m_Player->WishesFulfilled() : 0) >= m_MinWishesToFulfill;
}

float GameplayDirector::GetWishesProgress() const {
    // Avoids dividing by zero. Otherwise the result is not capped: 5 fulfilled of 4 required gives
    // 1.25.
    if (m_MinWishesToFulfill == 0) return 0.0f;
    return float(m_Player ? m_Player->WishesFulfilled() : 0) / float(m_MinWishesToFulfill);
}

int GameplayDirector::GetRemainingWishes() const {
    // Goes negative once the player exceeds the target: 3 required and 5 fulfilled give -2.
    return m_MinWishesToFulfill - (m_Player ? m_Player->WishesFulfilled() : 0);
}

void GameplayDirector::FinishGame(BaseBehaviour* /*interactiveObject*/) {
    // Cleared before the task starts, so play time stops counting while the success view is shown.
    m_IsGameRunning = false;
    StartTask(Success());
}

void GameplayDirector::Pause(bool pause) {
    // Resuming always sets the scale to 1, whatever it was before the pause; m_IsGameRunning is
    // not touched.
    engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
}

void GameplayDirector::AddLife() {
    // At the cap nothing changes and no message is sent.
    if (m_Lives >= m_MaxLives) return;
    ++m_Lives;
    Messages::Send(MessageID::Player::LivesChanged, MessageArg::Bool(true));
}

void GameplayDirector::DisableSecurity() {
    float duration = m_GameSettings->Security.DeactivationDuration;
    for (ISecurityObject* object : m_SecurityObjects)
        object->Deactivate(duration);
    Messages::Send(MessageID::Security::Deactivated, this, MessageArg::Float(duration));
}

void GameplayDirector::SetMusicVolume(float volume) {
    // The volume is stored first, so the choice is kept even in a level without an audio manager.
    UserSettings::SetMusicVolume(volume);
    if (!m_AudioManager) return;
    engine::AudioSource* music = m_AudioManager->Music();
    if (music && !music->IsPlaying()) music->Play();
    m_AudioManager->SetMusicVolume(volume);
}

float GameplayDirector::MusicVolume() const {
    return m_AudioManager ? m_AudioManager->MusicVolume() : 0.0f;
}

const std::vector<Enemy*>& GameplayDirector::Enemies() const {
    return m_SpawnManager ? m_SpawnManager->SpawnedEnemies() : NO_ENEMIES;
}

EControlType GameplayDirector::ControlType() const {
    return InputController::ControlType();
}

// Messages and pursuit checks go on while m_IsGameRunning is false; only play time depends on it.
void GameplayDirector::OnUpdate() {
    if (!m_IsInitialized) return;
    DeliverPlayerSpeakMessage();
    float dt = engine::Time::DeltaTime();
    UpdatePursuit(dt);
    if (m_IsGameRunning) m_PlayTime += dt;
}

void GameplayDirector::ScheduleNextPlayerSpeakMessage() {
    // The delay counts from now: at scene time 40 a delay of 5 makes the message due at 45. An
    // empty queue leaves the time alone, which ends the chain.
    if (!m_Messages.empty()) m_MesageTime = engine::Time::SceneTime() + m_Messages.front()->Delay;
}

void GameplayDirector::DeliverPlayerSpeakMessage() {
    // The time is made positive only while the queue has a front message, so front() below needs
    // no check of its own.
    if (m_MesageTime <= 0.0f || m_MesageTime > engine::Time::SceneTime()) return;
    // The time is cleared and the message taken off the queue before sending, so the same message
    // cannot be delivered twice.
    m_MesageTime = std::numeric_limits<float>::lowest();
    const MessageSettings* message = m_Messages.front();
    m_Messages.pop_front();
    Messages::Send(MessageID::Game::Message, this, message);
    // The next one follows this one, so every message of the data is said.
    ScheduleNextPlayerSpeakMessage();
}

// Polls the guards at intervals instead of every frame. In calm the next check comes after 0.25 s,
// so a pursuit is noticed quickly; once one is found the state holds for 3 s before it is checked
// again, so brief breaks in a chase do not stop it.
void GameplayDirector::UpdatePursuit(float dt) {
    if (m_PursuitCheckTime >= 0.0f) {
        m_PursuitCheckTime -= dt;
        return;
    }
    for (Enemy* enemy : Enemies()) {
        if (enemy->IsPursuit()) {
            m_IsPursuit = true;
            // Called again at each check that still finds a pursuit, just as StopPursuit is called
            // at each calm one, so both have to bear repeated calls.
            if (m_AudioManager) m_AudioManager->ActivatePursuit();
            m_PursuitCheckTime = PURSUIT_END_CHECK_INTERVAL;
            return;
        }
    }
    m_IsPursuit = false;
    if (m_AudioManager) m_AudioManager->StopPursuit();
    m_PursuitCheckTime = PURSUIT_START_CHECK_INTERVAL;
}

void GameplayDirector::OnPlayerCatched(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    StartTask(Catch());
}

static Frontend* DirectorFrontend(GameScene* scene) {
    return scene ? scene->GetFrontend() : nullptr;
}

engine::Task GameplayDirector::GameStart() {
    m_IsGameRunning = false;
    Frontend* frontend = DirectorFrontend(m_Scene);
    if (frontend) frontend->Show<GameplayStartView>();
    // Brackets the deliberate wait for the frame statistics, apart from the work of loading.
    engine::FrameStats::BeginFixedWait();
    co_await engine::WaitSeconds(START_VIEW_TIME);
    engine::FrameStats::EndFixedWait();
    if (m_SpawnManager) {
        m_SpawnManager->SpawnPlayer();
        // In Practice, or without a difficulty, no guards appear.
        if (m_Difficulty && m_Difficulty->Type != EDifficulty::Practice) m_SpawnManager->SpawnEnemies();
    }
    if (frontend) frontend->Close<GameplayStartView>();
    m_IsGameRunning = true;
    engine::FrameStats::EndLoad(); // the level's first running frame
    // Scheduled only now, so the first message's delay runs from the start of play and not from
    // loading.
    ScheduleNextPlayerSpeakMessage();
}

// Takes a life, then either respawns everyone or ends the game. From 2 lives the player goes on
// with 1. From 1 the count reaches 0 and GameOver decides: a finished advertisement brings it back
// to 1 and the respawn below follows, otherwise the task stops.
engine::Task GameplayDirector::Catch() {
    m_IsGameRunning = false;
    Frontend* frontend = DirectorFrontend(m_Scene);
    if (frontend) frontend->Push<BustedView>();
    co_await engine::WaitSeconds(BUSTED_TIME);
    if (frontend) frontend->Close<BustedView>();
    ++m_Attempt;
    --m_Lives;
    UserSettings::SetAttempts(1);
    if (m_Lives <= 0) {
        co_await GameOver();
        // The life count is the only answer GameOver gives, so it has to be read again here.
        if (m_Lives <= 0) co_return; // the game-over task has left the level
    }
    RespawnView* respawn = frontend ? frontend->Show<RespawnView>() : nullptr;
    if (m_SpawnManager) {
        m_SpawnManager->RespawnPlayer();
        if (m_Difficulty && m_Difficulty->Type != EDifficulty::Practice) m_SpawnManager->RespawnEnemies();
    }
    // Objects are reset after the player and the guards have been respawned, and before play
    // resumes.
    for (IGameplayObject* o : m_GameplayObjects)
        o->Reset();
    // Play resumes only when the respawn view has closed; without a view the loop is skipped.
    while (respawn && respawn->IsOpened())
        co_await engine::NextFrame();
    m_IsGameRunning = true;
}

engine::Task GameplayDirector::GameOver() {
    Frontend* frontend = DirectorFrontend(m_Scene);
    GameOverView* view = frontend ? frontend->Show<GameOverView>() : nullptr;
    while (view && !view->IsFinished())
        co_await engine::NextFrame();
    // Only a finished advertisement earns the life; any other result, or having no view at all,
    // leaves the level.
    if (view && view->AdResult() == EAdResult::Finished) {
        ++m_Lives;
    } else if (m_Scene) {
        m_Scene->FinishGame(EExitGameReason::GameOver);
    }
}

engine::Task GameplayDirector::Success() {
    Frontend* frontend = DirectorFrontend(m_Scene);
    GameSuccessView* view = frontend ? frontend->Show<GameSuccessView>() : nullptr;
    // Polls the view once a frame, so the level is not left before the view reports that it is
    // finished.
    while (view && !view->IsFinished())
        co_await engine::NextFrame();
    if (m_Scene) m_Scene->FinishGame(EExitGameReason::Succes);
}
