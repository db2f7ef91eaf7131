#pragma once
// The real level "Merrowby" running, with its director and player, and the hands a test plays it with: keys pressed
// and held, the player put somewhere, a walk until something happens.
#include <functional>
#include <string>
#include <vector>

#include "ai/AIStateMachine.h"
#include "ai/ComponentSensors.h"
#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/SensorEyes.h"
#include "ai/TargetsManager.h"
#include "core/EDifficulty.h"
#include "core/UserSettings.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/IGameplayObject.h"
#include "gameplay/SpawnPoint.h"
#include "player/Player.h"
#include "support/GameFixture.h"

class LevelTest : public GameTest {
protected:
    // Into the running level at a difficulty (DEBUG plays the level's own, Normal). With `guardsStill` the guards'
    // states are off, for tests that walk the player past them or place them by hand.
    void StartLevel(EDifficulty difficulty = EDifficulty::DEBUG, bool guardsStill = false) {
        StartScene("Merrowby", difficulty, guardsStill);
    }
    // The same for any level scene: the real one or a fixture's room.
    void StartScene(const std::string& scene, EDifficulty difficulty, bool guardsStill) {
        UserSettings::SetDifficulty(difficulty);
        engine::SceneManager::LoadScene(scene);
        ASSERT_TRUE(StepUntil(
            [this] {
                m_Director = engine::World::Instance().FindComponent<GameplayDirector>();
                return m_Director && m_Director->IsGameRunning();
            },
            100000));
        m_Player = m_Director->GetPlayer();
        ASSERT_NE(m_Player, nullptr);
        m_Guards = m_Director->Enemies();
        if (guardsStill) {
            for (Enemy* guard : m_Guards)
                guard->StateMachine()->SetEnabled(false);
        }
    }
    // A fixture's template made under the director, its objects initialized as the level's own are.
    engine::SceneObject* AddObjects(const std::string& templatePath) {
        const auto* objects = engine::Assets::Load<engine::Template>(templatePath);
        engine::SceneObject* root = objects ? objects->Instantiate(m_Director->GetObject()) : nullptr;
        if (!root) return nullptr;
        std::vector<IGameplayObject*> all;
        root->GetComponentsInChildren(all, true);
        for (IGameplayObject* o : all)
            o->Initialize(m_Director);
        return root;
    }
    // A guard put somewhere on the navmesh, facing along yaw degrees.
    static void PlaceGuard(Enemy* guard, engine::Vector3 at, float yaw) {
        guard->NavAgent()->Warp(at);
        guard->GetTransform().SetPositionAndRotation(at, engine::Math::Euler(0.0f, yaw, 0.0f));
    }
    // Forgets everything the guard perceived, as a respawn does.
    static void Forget(Enemy* guard) {
        guard->Sensors()->Clean();
        guard->Facts()->Clean();
        guard->Targets()->Clean();
    }
    bool Sees(Enemy* guard) const { return guard->Sensors()->Eyes()->Target() == m_Player; }
    // The guard placed at the spawn point of this name, or none.
    Enemy* GuardOf(const std::string& spawnPoint) const {
        for (Enemy* guard : m_Director->Enemies()) {
            if (guard->GetSpawnPoint() && guard->GetSpawnPoint()->GetObject()->Name() == spawnPoint) return guard;
        }
        return nullptr;
    }
    // Facing along yaw degrees (0 north, 90 east), level; a few frames to settle.
    void PutPlayerAt(engine::Vector3 position, float yaw) {
        m_Player->GetTransform().SetPositionAndRotation(position, engine::Math::Euler(0.0f, yaw, 0.0f));
        Step(3);
    }
    // A key down for a frame, then up for one.
    void Press(engine::EKey key) { Hold(key, 1); }
    void Hold(engine::EKey key, int frames) {
        engine::Input::Instance().InjectKey(key, true);
        Step(frames);
        engine::Input::Instance().InjectKey(key, false);
        Step();
    }
    // Walks forward until the condition holds (false after `frames`), then lets the keys' axis come to rest.
    bool WalkUntil(const std::function<bool()>& condition, int frames) {
        engine::Input::Instance().InjectKey(engine::EKey::W, true);
        bool reached = false;
        for (int i = 0; i < frames && !reached; ++i) {
            Step();
            reached = condition();
        }
        engine::Input::Instance().InjectKey(engine::EKey::W, false);
        Step(20);
        return reached;
    }

    GameplayDirector* m_Director = nullptr;
    Player* m_Player = nullptr;
    std::vector<Enemy*> m_Guards; // of the director, when the game started
};
