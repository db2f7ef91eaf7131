/*
 * Registers the component and exposes its own two fields to the visitor after those of
 * BaseItemSpawnPoint.
 */
#include "gameplay/ItemSpawnPoint.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(ItemSpawnPoint);

void ItemSpawnPoint::Fields(engine::FieldVisitor& v) {
    BaseItemSpawnPoint::Fields(v);
    Field(v, "ParentOverride", m_ParentOverride);
    Field(v, "IsShiningAfterSpawn", m_IsShiningAfterSpawn);
}
