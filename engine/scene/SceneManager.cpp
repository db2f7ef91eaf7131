/*
 * Loads scenes in stages, from a file on disk to a live scene in the world. A worker thread reads
 * and parses the file; the building, the load steps, the wait for permission and the activation
 * run on the thread that calls AdvanceLoad. Update moves each load on once per call, while
 * LoadScene drives a single load through the same stages in a loop. The new scene belongs to its
 * load until Activate hands it to the world, so a load that fails earlier leaves the world's
 * scenes as they were.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/DataNode.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace engine {

struct AsyncLoad::Worker {
    std::thread Thread;
    std::mutex Mutex;
    bool Finished = false;
    std::unique_ptr<DataDocument> Document;
    std::string Error;
    // Destroying a joinable std::thread ends the program, and the thread still writes to this
    // record, so it is waited for first.
    ~Worker() {
        if (Thread.joinable()) Thread.join();
    }
};

namespace {
enum EStage { READING = 0, BUILDING, STEPS, WAITING, DONE };
constexpr float READ_SHARE = 0.3f;  // of the progress up to 0.9
constexpr float BUILD_SHARE = 0.3f; // the load steps share the rest

std::vector<std::shared_ptr<AsyncLoad>> s_Loads;
std::vector<SceneLoadStep*> s_Steps;
bool s_Trace = false;

// The path is taken by value, as the caller's string may be gone before the thread reads it.
void ParseOnWorker(AsyncLoad::Worker& worker, std::string path) {
    std::string text, error;
    std::unique_ptr<DataDocument> document;
    if (Assets::ReadFile(path, text)) {
        document = DataDocument::Parse(text, path, &error);
    } else {
        error = "Cannot load scene \"" + path + "\"";
    }
    // The slow work is done before this point; the lock covers only the handover of the results.
    std::lock_guard<std::mutex> lock(worker.Mutex);
    worker.Document = std::move(document);
    worker.Error = std::move(error);
    worker.Finished = true;
}
} // namespace

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name, ELoadMode mode) {
    auto load = std::make_shared<AsyncLoad>();
    load->m_Name = std::string(name);
    load->m_Mode = mode;
    load->m_Worker = std::make_shared<AsyncLoad::Worker>();
    std::string path = ScenePath(name);
    // A bad name still returns a load, already failed, with no thread started and no place in the
    // list.
    if (!Assets::IsValidPath(path)) {
        Log::Error("Cannot load scene \"" + std::string(name) + "\": not a scene name");
        load->m_Failed = true;
        load->m_Stage = DONE;
        return load;
    }
    AsyncLoad::Worker* worker = load->m_Worker.get();
    worker->Thread = std::thread(ParseOnWorker, std::ref(*worker), path);
    s_Loads.push_back(load);
    return load;
}

// Blocks until the load is live or has failed. A step that is not done is simply asked again by
// the loop, and the load is taken off the list here without waiting for Update.
Scene* SceneManager::LoadScene(std::string_view name, ELoadMode mode) {
    std::shared_ptr<AsyncLoad> load = LoadSceneAsync(name, mode);
    while (!load->m_Done && !load->m_Failed)
        AdvanceLoad(*load, true);
    s_Loads.erase(std::remove(s_Loads.begin(), s_Loads.end(), load), s_Loads.end());
    return load->m_Scene;
}

// Returns true once the load has ended, in success or failure; with finishAtOnce it also joins the
// worker, runs finished steps back to back and ignores a held activation.
bool SceneManager::AdvanceLoad(AsyncLoad& load, bool finishAtOnce) {
    switch (load.m_Stage) {
    case READING: {
        AsyncLoad::Worker& worker = *load.m_Worker;
        // On a fixed frame time the load waits for its worker here, so that it ends on the same frame in every run.
        bool wait = finishAtOnce || Time::IsFrameTimeFixed();
        // Joined before the lock is taken: the worker needs the same mutex to hand over its
        // results and could otherwise never finish.
        if (wait && worker.Thread.joinable()) worker.Thread.join();
        {
            std::lock_guard<std::mutex> lock(worker.Mutex);
            if (!worker.Finished) return false;
        }
        // After the join no other thread touches the record, so the document and error are read
        // without the lock.
        if (worker.Thread.joinable()) worker.Thread.join();
        if (!worker.Document) {
            Log::Error(worker.Error);
            load.m_Failed = true;
            load.m_Stage = DONE;
            return true;
        }
        load.m_Progress = 0.9f * READ_SHARE;
        load.m_Stage = BUILDING;
        return false;
    }
    case BUILDING: {
        const DataDocument& doc = *load.m_Worker->Document;
        DataNode objects = doc.Root().Get("objects");
        load.m_Building = World::Instance().NewScene(load.m_Name);
        SceneBuilder builder(doc.Source());
        // A file of the wrong shape is reported, but the load goes on and ends with an empty
        // scene.
        if (!doc.Root().IsObject() || !objects.IsArray()) {
            Log::Error(doc.Source() + ": a scene file holds { \"objects\": [ ... ] }");
        } else {
            for (size_t i = 0; i < objects.Size(); ++i) {
                std::unique_ptr<SceneObject> object = builder.Build(objects.At(i), "");
                if (object) load.m_Building->AddRoot(std::move(object));
            }
            // Runs after all roots are built, since an object may refer to one that comes later in
            // the file.
            builder.ResolveReferences();
        }
        // The parsed data is freed here; the nodes taken from it above must not be used past this
        // line.
        load.m_Worker->Document.reset();
        load.m_Progress = 0.9f * (READ_SHARE + BUILD_SHARE);
        load.m_Stage = STEPS;
        load.m_StepIndex = 0;
        return false;
    }
    case STEPS: {
        while (load.m_StepIndex < s_Steps.size()) {
            float stepProgress = 0.0f;
            bool done = s_Steps[load.m_StepIndex]->Advance(*load.m_Building, stepProgress);
            // With two steps each share is 0.4 / 2 = 0.2; when the second is half done, progress
            // is 0.9 * (0.6 + 0.2 + 0.1) = 0.81. With no steps the loop is skipped, so nothing is
            // divided by zero.
            float share = (1.0f - READ_SHARE - BUILD_SHARE) / float(s_Steps.size());
            float before = READ_SHARE + BUILD_SHARE + share * float(load.m_StepIndex);
            load.m_Progress = 0.9f * (before + share * (done ? 1.0f : std::clamp(stepProgress, 0.0f, 1.0f)));
            if (!done) return false;
            ++load.m_StepIndex;
            if (!finishAtOnce) return false;
        }
        load.m_Progress = 0.9f;
        load.m_Stage = WAITING;
        return false;
    }
    case WAITING:
        if (!load.m_AllowActivation && !finishAtOnce) return false;
        Activate(load);
        return true;
    default:
        return true;
    }
}

void SceneManager::Activate(AsyncLoad& load) {
    World& world = World::Instance();
    if (load.m_Mode == ELoadMode::Single) {
        world.UnloadAll();
        Time::RestartSceneTime();
    }
    load.m_Scene = world.AddScene(std::move(load.m_Building));
    // The scene is made active before it goes live, so that its first hooks already find it as the
    // active scene.
    if (load.m_Mode == ELoadMode::Single) world.SetActiveScene(load.m_Scene);
    load.m_Scene->GoLive();
    if (s_Trace) Log::Info("frame " + std::to_string(Time::FrameCount()) + ": scene " + load.m_Name + " live");
    // Comes after the old scenes are unloaded and the new one is live, so that what the new scene
    // uses is already in use.
    if (load.m_Mode == ELoadMode::Single) Assets::ReleaseUnused();
    load.m_Progress = 1.0f;
    load.m_Done = true;
    load.m_Stage = DONE;
}

void SceneManager::Update() {
    // One stage per load per frame, so that the loading screen can show the progress.
    for (size_t i = 0; i < s_Loads.size(); ++i) {
        // The copy keeps the load alive and the reference valid if a hook run by the activation
        // starts or cancels loads and so changes the list.
        std::shared_ptr<AsyncLoad> load = s_Loads[i];
        AdvanceLoad(*load, false);
    }
    s_Loads.erase(std::remove_if(s_Loads.begin(), s_Loads.end(), [](const auto& l) { return l->m_Stage == DONE; }),
                  s_Loads.end());
}

bool SceneManager::IsLoading() {
    return !s_Loads.empty();
}

// Waits for each worker to finish its file, then marks the load failed, so that whoever still
// holds it sees that it has ended.
void SceneManager::CancelLoads() {
    for (const std::shared_ptr<AsyncLoad>& load : s_Loads) {
        if (load->m_Worker && load->m_Worker->Thread.joinable()) load->m_Worker->Thread.join();
        load->m_Failed = true;
        load->m_Stage = DONE;
    }
    s_Loads.clear();
}

void SceneManager::SetTrace(bool trace) {
    s_Trace = trace;
}

// Steps run in the order they were added, and adding one twice has no effect. The list does not
// own them: a step must be removed before it is destroyed.
void SceneManager::AddLoadStep(SceneLoadStep* step) {
    if (std::find(s_Steps.begin(), s_Steps.end(), step) == s_Steps.end()) s_Steps.push_back(step);
}
void SceneManager::RemoveLoadStep(SceneLoadStep* step) {
    s_Steps.erase(std::remove(s_Steps.begin(), s_Steps.end(), step), s_Steps.end());
}

Scene* SceneManager::ActiveScene() {
    return World::Instance().ActiveScene();
}
void SceneManager::SetActiveScene(Scene* scene) {
    World::Instance().SetActiveScene(scene);
}
Scene* SceneManager::GetSceneByName(std::string_view name) {
    return World::Instance().FindScene(name);
}
size_t SceneManager::SceneCount() {
    return World::Instance().SceneCount();
}
Scene* SceneManager::GetSceneAt(size_t index) {
    return index < World::Instance().SceneCount() ? World::Instance().GetScene(index) : nullptr;
}

void SceneManager::MoveObjectToScene(SceneObject* object, Scene* scene) {
    if (object && scene) object->MoveToScene(scene);
}

void SceneManager::UnloadScene(Scene* scene) {
    World::Instance().UnloadScene(scene);
}

} // namespace engine
