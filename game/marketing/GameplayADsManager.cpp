/*
 * Gathers the banners below the director's object, not below its own, replacing any list from
 * before.
 */
#include "marketing/GameplayADsManager.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "marketing/ADsBanner.h"

REGISTER_COMPONENT(GameplayADsManager);

void GameplayADsManager::OnInitialize(GameplayDirector* director) {
    m_Banners.clear();
    director->GetObject()->GetComponentsInChildren(m_Banners, true);
}
