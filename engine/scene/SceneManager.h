#pragma once
// Loads scenes by name from assets/scenes/<name>.json, replacing the loaded ones or additively, at once or
// asynchronously: the file is read and parsed on a worker, objects are built on the main thread, load steps
// (the navmesh build) run, and activation waits until it is allowed (progress holds at 0.9 meanwhile).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

enum class ELoadMode { Single, Additive };

// Work a service does on a freshly built scene before it goes live (such as building its navmesh). Advance is
// called once per frame until it reports done; `progress` (0..1) feeds the load's progress.
class SceneLoadStep {
public:
    virtual ~SceneLoadStep() = default;
    virtual bool Advance(Scene& scene, float& progress) = 0;
};

class AsyncLoad {
public:
    float Progress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    bool Failed() const { return m_Failed; }
    bool AllowActivation() const { return m_AllowActivation; }
    void SetAllowActivation(bool allow) { m_AllowActivation = allow; }
    Scene* GetScene() const { return m_Scene; }
    const std::string& SceneName() const { return m_Name; }

    struct Worker; // reads and parses the file in the background

private:
    friend class SceneManager;
    std::string m_Name;
    ELoadMode m_Mode = ELoadMode::Single;
    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_Failed = false;
    bool m_AllowActivation = true;
    int m_Stage = 0;
    size_t m_StepIndex = 0;
    std::unique_ptr<Scene> m_Building;
    Scene* m_Scene = nullptr;
    std::shared_ptr<Worker> m_Worker;
};

class SceneManager {
public:
    // Loads at once; none (and one log line) when the scene cannot be loaded.
    static Scene* LoadScene(std::string_view name, ELoadMode mode = ELoadMode::Single);
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name, ELoadMode mode = ELoadMode::Single);
    // Advances the asynchronous loads; the frame loop calls it once per frame.
    static void Update();
    static bool IsLoading();
    // Drops every load still running, waiting for their workers (shutdown, tests).
    static void CancelLoads();

    // Logs every scene that goes live, with its frame number (--trace-messages).
    static void SetTrace(bool trace);

    static void AddLoadStep(SceneLoadStep* step);
    static void RemoveLoadStep(SceneLoadStep* step);

    static Scene* ActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static size_t SceneCount();
    static Scene* GetSceneAt(size_t index);
    // Moves a root object into another loaded scene.
    static void MoveObjectToScene(SceneObject* object, Scene* scene);
    static void UnloadScene(Scene* scene);
    static std::string ScenePath(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

private:
    static bool AdvanceLoad(AsyncLoad& load, bool finishAtOnce);
    static void Activate(AsyncLoad& load);
};

} // namespace engine
