// One frame of the agents' own updates: the player walking plus ten guards and ten bystanders (no AI yet), on a
// real floor with real physics. Goal: under 50 us.
#include <benchmark/benchmark.h>

#include <vector>

#include "ai/Agent.h"
#include "core/AgentSettings.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "player/InputController.h"

using namespace engine;

namespace {

// Gives null when the settings record, its template or the Agent component is missing, and the
// caller has to check. Spawn gets no spawn point, so the position is set after it.
Agent* Make(Scene* scene, const char* id, Vector3 at) {
    const auto* record = SettingsManager::GetSettings<AgentSettings>(id);
    if (!record || !record->Template) return nullptr;
    SceneObject* object = record->Template->Instantiate(nullptr, scene);
    auto* agent = object ? object->GetComponent<Agent>() : nullptr;
    if (!agent) return nullptr;
    agent->Initialize(nullptr, record);
    agent->Spawn(nullptr);
    agent->GetTransform().SetPosition(at);
    return agent;
}

void BM_AgentsOwnUpdates(benchmark::State& state) {
    World::Instance().Reset();
    Messages::Initialize();
    SettingsManager::Initialize();
    Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Bench"));
    scene->GoLive();
    SceneObject* floor = scene->CreateObject("Floor");
    // For a box of unit size the scale makes it 1 high, and the centre at -0.5 puts its top at
    // height 0, where the agents are placed.
    floor->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    floor->GetTransform().SetLocalScale(Vector3(200.0f, 1.0f, 200.0f));
    floor->AddComponent<BoxCollider>();
    scene->CreateObject("Input")->AddComponent<InputController>();

    std::vector<Agent*> agents;
    agents.push_back(Make(scene, "Agent.Player", Vector3(0.0f)));
    // Two rows, 3 apart along x from 0 to 27, at z 10 and z -10. With the player that makes 21
    // agents.
    for (int i = 0; i < 10; ++i) {
        agents.push_back(Make(scene, "Agent.PatrolRobot", Vector3(float(i) * 3.0f, 0.0f, 10.0f)));
        agents.push_back(Make(scene, "Agent.Shopper", Vector3(float(i) * 3.0f, 0.0f, -10.0f)));
    }
    // Must come before the loops below, which use the pointers unchecked. It also returns before
    // the key is pressed, so no key stays down.
    for (Agent* a : agents) {
        if (!a) {
            state.SkipWithError("an agent template did not make an agent");
            World::Instance().Reset();
            return;
        }
    }
    Input::Instance().InjectKey(EKey::W, true); // the player walks the whole time
    // Ten whole engine frames, about 0.17 s of game time, run before the clock starts.
    for (int i = 0; i < 10; ++i)
        Engine::Instance().Step(1.0f / 60.0f);
    // Times OnUpdate alone: the engine does not step in here, so one iteration is the cost of 21
    // updates.
    for (auto _ : state) {
        for (Agent* a : agents)
            a->OnUpdate();
    }
    // Input is shared by the whole process, so a key left down would reach later benchmarks.
    Input::Instance().InjectKey(EKey::W, false);
    World::Instance().Reset();
    Messages::Deinitialize();
}
BENCHMARK(BM_AgentsOwnUpdates)->Unit(benchmark::kMicrosecond);

} // namespace
