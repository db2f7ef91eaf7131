#pragma once
// The player's footsteps: the ground's surface (by its collider's tag) picks the set, walking or sneaking picks the
// clips, and the steps come no faster than the clips last or than the pace of the current speed. Sounds only:
// guards do not hear footsteps.
#include <string>
#include <vector>

#include "ai/AgentComponent.h"
#include "core/Sounds.h"

namespace engine {
class AudioSource;
}
class Player;

// The footstep sets of one surface.
struct SurfaceData {
    std::string SurfaceID; // a collider tag ("Concrete", "Wood", "Carpet", "Metal")
    Sounds WalkSounds;
    Sounds RunSounds;
    Sounds StealthSounds;
    void Fields(engine::FieldVisitor& v);
};

class ComponentFootSteps : public AgentComponent {
public:
    static constexpr float SURFACE_CHECK_INTERVAL = 0.25f; // s
    static constexpr float PROBE_RADIUS = 0.1f;            // m
    static constexpr float PROBE_DISTANCE = 2.0f;          // m straight down

    const SurfaceData* CurrentSurface() const { return m_CurrentSurface; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize(Agent* agent) override;
    void OnUpdate(float deltaTime) override;

private:
    void ProbeSurface(float deltaTime);
    void Step();

    std::vector<SurfaceData> m_SurfaceData;
    float m_StandingVolume = 0.25f;
    float m_CrouchingVolume = 0.1f; // crouched or hidden
    const SurfaceData* m_CurrentSurface = nullptr;
    float m_SurfaceCheckTime = 0.0f; // s to the next probe
    float m_NextStepTime = 0.0f;     // s to the next step
    Player* m_Owner = nullptr;
    engine::AudioSource* m_Audio = nullptr;
};
