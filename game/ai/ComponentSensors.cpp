/*
 * Owns a guard's three senses and passes initialization, updates, cleaning and shutdown on to
 * them. They are created in OnInitialize, so the other methods test for them first or, like
 * DrawDebug, run only after such a test. The static drawing switch is shared by all guards and
 * adds a view of the eyes' and ears' current ranges after the senses have updated.
 */
#include "ai/ComponentSensors.h"

#include <cmath>

#include "ai/Agent.h"
#include "ai/IAIEntity.h"
#include "ai/SensorEars.h"
#include "ai/SensorEyes.h"
#include "ai/SensorWaypoints.h"
#include "ai/TargetsManager.h"
#include "engine/platform/DebugLines.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(ComponentSensors);

namespace {
constexpr int CIRCLE_SEGMENTS = 32;
constexpr int ARC_SEGMENTS = 8;
const engine::Color CONE_COLOR{1.0f, 0.85f, 0.2f, 1.0f};
const engine::Color CONE_TRACKING_COLOR{1.0f, 0.2f, 0.15f, 1.0f};
const engine::Color HEARING_COLOR{0.65f, 0.4f, 1.0f, 1.0f};
const engine::Color TARGET_COLOR{1.0f, 0.3f, 1.0f, 1.0f};

// A direction on the ground turned by `degrees` about the vertical.
engine::Vector3 Turned(const engine::Vector3& flat, float degrees) {
    return engine::Math::AngleAxis(degrees, engine::Math::UP) * flat;
}
} // namespace

ComponentSensors::ComponentSensors() = default;
// A guard goes with its level without being deinitialized: its senses must not stay on the bus.
ComponentSensors::~ComponentSensors() {
    // OnDeinitialize keeps the sense objects, so after a regular shutdown this is their second
    // Deinitialze call, and it has to stay harmless.
    if (m_Eyes) m_Eyes->Deinitialze();
    if (m_Ears) m_Ears->Deinitialze();
}

void ComponentSensors::Fields(engine::FieldVisitor& v) {
    Field(v, "EyesPosition", m_EyesPosition);
}

void ComponentSensors::OnInitialize(Agent* agent) {
    m_Eyes = std::make_unique<SensorEyes>(agent, m_EyesPosition);
    m_WayPoints = std::make_unique<SensorWaypoints>(agent);
    m_Ears = std::make_unique<SensorEars>(agent);
    // Initialization starts only after all three senses exist.
    m_Eyes->Initialize();
    m_WayPoints->Initialize();
    m_Ears->Initialize();
}

void ComponentSensors::OnDeinitialize(Agent* /*agent*/) {
    if (m_Eyes) m_Eyes->Deinitialze();
    if (m_WayPoints) m_WayPoints->Deinitialze();
    if (m_Ears) m_Ears->Deinitialze();
}

void ComponentSensors::Clean() {
    if (m_Eyes) m_Eyes->Clean();
    if (m_WayPoints) m_WayPoints->Clean();
    if (m_Ears) m_Ears->Clean();
}

void ComponentSensors::OnUpdate(float deltaTime) {
    // OnInitialize creates the three together, so testing the eyes covers the other two as well.
    if (!m_Eyes) return;
    m_Eyes->Update(deltaTime);
    m_WayPoints->Update(deltaTime);
    m_Ears->Update(deltaTime);
    if (s_DrawPerception) DrawDebug();
}

void ComponentSensors::DrawDebug() const {
    Agent* guard = Owner();
    // Without an eye point the guard's own transform stands in for it.
    const engine::Transform& eye = m_EyesPosition ? m_EyesPosition->GetTransform() : guard->GetTransform();
    engine::Vector3 origin = eye.Position();
    engine::Vector3 forward = eye.Forward();
    // Dropping the height and normalizing again keeps the drawn cone at full range when the eyes
    // look up or down.
    engine::Vector3 flat = engine::Math::Normalize(engine::Vector3(forward.x, 0.0f, forward.z));
    float range = m_Eyes->MaxRange();
    // MaxAngle is the full opening: 90 degrees gives 45 to either side of the forward direction.
    float half = m_Eyes->MaxAngle() * 0.5f;
    const engine::Color& cone = m_Eyes->Target() ? CONE_TRACKING_COLOR : CONE_COLOR;
    engine::Vector3 feet = guard->Position() + engine::Vector3(0.0f, 0.1f, 0.0f);
    // At the eyes' height and on the ground, where a player walking up to the guard sees it.
    for (float y : {origin.y, feet.y}) {
        engine::Vector3 apex(origin.x, y, origin.z);
        engine::Vector3 previous = apex + Turned(flat, -half) * range;
        engine::DebugLines::Add(apex, previous, cone);
        for (int i = 1; i <= ARC_SEGMENTS; ++i) {
            // The arc goes from -half to +half in equal steps: with half at 45 and 8 segments each
            // step is 11.25 degrees, and i = 8 ends at +45.
            engine::Vector3 next = apex + Turned(flat, -half + 2.0f * half * float(i) / float(ARC_SEGMENTS)) * range;
            engine::DebugLines::Add(previous, next, cone);
            previous = next;
        }
        // After the loop previous is the far end of the arc, so this line closes the cone's second
        // side.
        engine::DebugLines::Add(apex, previous, cone);
    }

    float hearing = m_Ears->Range();
    // The point at angle 0. The last segment comes back to it after a full turn, which closes the
    // circle.
    engine::Vector3 last = feet + engine::Vector3(hearing, 0.0f, 0.0f);
    for (int i = 1; i <= CIRCLE_SEGMENTS; ++i) {
        float a = 2.0f * float(M_PI) * float(i) / float(CIRCLE_SEGMENTS);
        engine::Vector3 next = feet + engine::Vector3(std::cos(a) * hearing, 0.0f, std::sin(a) * hearing);
        engine::DebugLines::Add(last, next, HEARING_COLOR);
        last = next;
    }

    // An agent that is not an IAIEntity has no targets to ask for, so its target line is left out.
    auto* entity = dynamic_cast<IAIEntity*>(guard);
    const TargetsManager* targets = entity ? entity->Targets() : nullptr;
    if (targets && targets->HasTarget()) engine::DebugLines::Add(origin, targets->GetTarget().Position(), TARGET_COLOR);
}
