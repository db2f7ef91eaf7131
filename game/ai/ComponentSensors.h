#pragma once
// A guard's senses, with the eye point set on its template: the eyes look each frame, the patrol sense plans routes
// when asked, the ears wait for noises.
// With the perception drawing on (a development switch), each guard's view cone, hearing circle and current target
// are drawn as debug lines.
#include <memory>

#include "ai/AgentComponent.h"

namespace engine {
class SceneObject;
}

class SensorEars;
class SensorEyes;
class SensorWaypoints;

class ComponentSensors : public AgentComponent {
public:
    ComponentSensors();
    ~ComponentSensors() override;

    engine::SceneObject* EyesPosition() const { return m_EyesPosition; }
    SensorEyes* Eyes() const { return m_Eyes.get(); }
    SensorWaypoints* WayPoints() const { return m_WayPoints.get(); }
    SensorEars* Ears() const { return m_Ears.get(); }
    // A respawn: the eyes track nobody and the patrol starts afresh.
    void Clean();

    static void SetDrawPerception(bool draw) { s_DrawPerception = draw; }
    static bool DrawPerception() { return s_DrawPerception; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialize(Agent* agent) override;
    void OnDeinitialize(Agent* agent) override;
    void OnUpdate(float deltaTime) override;

private:
    void DrawDebug() const;

    engine::SceneObject* m_EyesPosition = nullptr; // scene data: the eye point, looking along its forward direction
    std::unique_ptr<SensorEyes> m_Eyes;
    std::unique_ptr<SensorWaypoints> m_WayPoints;
    std::unique_ptr<SensorEars> m_Ears;
    static inline bool s_DrawPerception = false;
};
