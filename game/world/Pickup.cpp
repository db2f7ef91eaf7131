#include "world/Pickup.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(Pickup);

void Pickup::Initialize(const ItemSettings* settings, const Wish* wish) {
    m_Settings = settings;
    m_Wish = wish;
}

bool Pickup::Take(Player* /*player*/) {
    if (!GetObject()->ActiveInHierarchy()) return false;
    GetObject()->SetActive(false);
    return true;
}
