/*
 * Passes the settings shared by item points to the field visitor, after those of SpawnPoint; each
 * string is the name its field is visited under.
 */
#include "gameplay/BaseItemSpawnPoint.h"

#include "engine/scene/FieldVisitor.h"

void BaseItemSpawnPoint::Fields(engine::FieldVisitor& v) {
    SpawnPoint::Fields(v);
    Field(v, "AllowedItems", m_AllowedItems);
    Field(v, "ToDeactivate", m_ToDeactivate);
    Field(v, "ToActivate", m_ToActivate);
    Field(v, "ForceSpawn", m_ForceSpawn);
    Field(v, "IgnoreForwardRotation", m_IgnoreForwardRotation);
    Field(v, "SyncRotation", m_SyncRotation);
    Field(v, "EffectData", m_EffectData);
}
