#pragma once
// Merrowby on Hard for the benchmarks: the level running with Hard's guards, and ten times as many on demand.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/Enemy.h"
#include "ai/FactsManager.h"
#include "ai/PatrolWaypoint.h"
#include "core/AgentSettings.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "engine/app/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "gameplay/EnemySpawnPoint.h"
#include "gameplay/GameplayDirector.h"

// Merrowby on Hard with its guards spawned and the game running; no director when it does not start.
struct HardLevel {
    static constexpr float DT = 1.0f / 60.0f; // s, the game's frame

    std::string prefs =
        (std::filesystem::temp_directory_path() / ("merrowby-hard-bench-" + std::to_string(::getpid()) + ".json"))
            .string();
    GameplayDirector* director = nullptr;

    HardLevel() {
        engine::Prefs::Instance().Open(prefs);
        UserSettings::SetDifficulty(EDifficulty::Hard);
        engine::SceneManager::LoadScene("Merrowby");
        for (int i = 0; i < 100000 && !(director && director->IsGameRunning()); ++i) {
            engine::Engine::Instance().Step(DT);
            director = engine::World::Instance().FindComponent<GameplayDirector>();
        }
        if (director && !director->IsGameRunning()) director = nullptr;
        for (int i = 0; i < 60 && director; ++i)
            engine::Engine::Instance().Step(DT);
    }
    ~HardLevel() {
        engine::SceneManager::CancelLoads();
        engine::TaskScheduler::StopAll();
        engine::World::Instance().Reset();
        Messages::Deinitialize();
        FactsManager::ResetPool();
        engine::Prefs::Instance().DeleteAll();
        std::filesystem::remove(prefs);
    }
};

// Nine more guards of each spawned guard's kind, on its spawn point and route, spread around the point.
inline std::vector<Enemy*> WithNineMoreEach(const std::vector<Enemy*>& guards, GameplayDirector* director) {
    std::vector<Enemy*> all = guards;
    engine::SceneObject* parent = guards.front()->GetObject()->Parent();
    for (Enemy* guard : guards) {
        auto* point = dynamic_cast<EnemySpawnPoint*>(guard->GetSpawnPoint());
        const AgentSettings* record = guard->Settings();
        if (!point || !record || !record->Template) continue;
        for (int i = 1; i < 10; ++i) {
            engine::SceneObject* object = record->Template->Instantiate(parent);
            auto* more = object ? object->GetComponent<Enemy>() : nullptr;
            if (!more) continue;
            object->SetName(object->Name() + " + bench " + std::to_string(i));
            more->Initialize(director, record);
            more->Spawn(point);
            for (PatrolWaypoint* waypoint : point->PatrolWaypoints())
                if (waypoint) waypoint->RegisterOwner(more);
            if (more->NavAgent())
                more->NavAgent()->Warp(point->Position() + engine::Vector3(0.4f * float(i - 5), 0, 0));
            all.push_back(more);
        }
    }
    return all;
}
