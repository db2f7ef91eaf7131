/*
 * Compares the player's position with a fixed world box each update and switches the zone's
 * children when the answer changes.
 */
#include "world/GameZone.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"

REGISTER_COMPONENT(GameZone);

void GameZone::Box::Fields(engine::FieldVisitor& v) {
    Field(v, "Center", Center);
    Field(v, "Size", Size);
}

bool GameZone::WorldBox::Contains(const engine::Vector3& p) const {
    return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y && p.z >= Min.z && p.z <= Max.z;
}

void GameZone::Fields(engine::FieldVisitor& v) {
    BaseBehaviour::Fields(v);
    Field(v, "Bounds", m_Bounds);
    Field(v, "Ignored", m_Ignored);
}

void GameZone::Initialize(GameplayDirector* director) {
    m_GameplayDirector = director;
    // Worked out once, without the zone's rotation or scale: a zone moved later keeps its old box.
    // Position (10, 0, 0), centre (0, 2, 0) and size (4, 4, 4) give (8, 0, -2) to (12, 4, 2).
    engine::Vector3 center = Position() + m_Bounds.Center;
    m_WorldBounds.Min = center - m_Bounds.Size * 0.5f;
    m_WorldBounds.Max = center + m_Bounds.Size * 0.5f;
    // Starts switched off; if the player is already inside, the next update switches the children
    // on.
    SetChildrenActive(false);
}

void GameZone::OnUpdate() {
    Player* player = m_GameplayDirector ? m_GameplayDirector->GetPlayer() : nullptr;
    if (!player) return;
    bool inside = m_WorldBounds.Contains(player->Position());
    if (inside != m_IsActive) SetChildrenActive(inside);
}

// Touches direct children only. The zone's own object stays active, as its OnUpdate has to notice
// the player coming back.
void GameZone::SetChildrenActive(bool active) {
    engine::SceneObject* self = GetObject();
    for (size_t i = 0; i < self->ChildCount(); ++i) {
        engine::SceneObject* child = self->Child(i);
        if (std::find(m_Ignored.begin(), m_Ignored.end(), child) == m_Ignored.end()) child->SetActive(active);
    }
    m_IsActive = active;
}
