#include "engine/nav/NavMeshSettings.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/internal/NavMeshData.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(NavMeshSettings);

// Made while a scene file is read, before the load's steps run: so the navmesh build is one of them.
NavMeshSettings::NavMeshSettings() {
    NavMesh::Instance();
}

NavMeshSettings::~NavMeshSettings() {
    NavMesh::Instance().Forget(*this);
}

void NavMeshSettings::Fields(FieldVisitor& v) {
    Field(v, "AgentRadius", AgentRadius);
    Field(v, "AgentHeight", AgentHeight);
    Field(v, "AgentClimb", AgentClimb);
    Field(v, "AgentSlope", AgentSlope);
    Field(v, "CellSize", CellSize);
    Field(v, "CellHeight", CellHeight);
    Field(v, "MinRegionArea", MinRegionArea);
}

void NavMeshSettings::OnEnable() {
    NavMesh::Instance().Activate(*this);
}
void NavMeshSettings::OnDisable() {
    NavMesh::Instance().Deactivate(*this);
}

} // namespace engine
