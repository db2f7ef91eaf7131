/*
 * Switches its object on or off by comparing the chosen difficulty with a range whose two ends
 * both count as inside.
 */
#include "gameplay/DifficultyControlledItem.h"

#include "core/GameSettings.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(DifficultyControlledItem);

void DifficultyControlledItem::Fields(engine::FieldVisitor& v) {
    Field(v, "MinDifficulty", m_MinDifficulty);
    Field(v, "MaxDifficulty", m_MaxDifficulty);
}

void DifficultyControlledItem::SetDifficulty(const DifficultySettings* difficulty) {
    // Without a difficulty record the object keeps its current state.
    if (!difficulty) return;
    int type = int(difficulty->Type);
    // The comparison relies on the numeric order of the EDifficulty values.
    GetObject()->SetActive(int(m_MinDifficulty) <= type && type <= int(m_MaxDifficulty));
}
