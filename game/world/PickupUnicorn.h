#pragma once
// A gift that changes when taken: sparks, then its final look for a second, then it is gone.
#include "engine/scene/Task.h"
#include "world/Pickup.h"

class PickupUnicorn : public Pickup {
public:
    static constexpr float FINAL_MODEL_TIME = 1.0f; // s the final look stays before it vanishes

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnSpawned(const IItemSpawnPoint* spawnPoint) override;
    void OnTake(Agent* owner) override;

private:
    engine::Task Transformation();

    // Set on the template.
    engine::SceneObject* m_InitialModel = nullptr;
    engine::SceneObject* m_FinalModel = nullptr;
};
