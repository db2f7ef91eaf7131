#pragma once
// Where a wished gift may lie.
#include "gameplay/BaseItemSpawnPoint.h"

class ItemSpawnPoint : public BaseItemSpawnPoint {
public:
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::SceneObject* m_ParentOverride = nullptr; // level data only
    bool m_IsShiningAfterSpawn = false;              // level data only
};
