/*
 * Shows the initial model from spawning on and, when taken, runs a timed task that swaps it for
 * the final one and then switches the object off.
 */
#include "world/PickupUnicorn.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(PickupUnicorn);

void PickupUnicorn::Fields(engine::FieldVisitor& v) {
    Pickup::Fields(v);
    Field(v, "InitialModel", m_InitialModel);
    Field(v, "FinalModel", m_FinalModel);
}

void PickupUnicorn::OnSpawned(const IItemSpawnPoint* /*spawnPoint*/) {
    if (m_InitialModel) m_InitialModel->SetActive(true);
    if (m_FinalModel) m_FinalModel->SetActive(false);
}

// Replaces the base version, so the deactivation delay is never counted down; the task alone ends
// the pickup.
void PickupUnicorn::OnTake(Agent* /*owner*/) {
    StartTask(Transformation());
}

engine::Task PickupUnicorn::Transformation() {
    StartTakeEffect(engine::Vector3(0.0f));
    co_await engine::NextFrame();
    if (m_InitialModel) m_InitialModel->SetActive(false);
    if (m_FinalModel) m_FinalModel->SetActive(true);
    co_await engine::WaitSeconds(FINAL_MODEL_TIME);
    // Last: switching the object off ends this task.
    StopHighlight();
    GetObject()->SetActive(false);
}
