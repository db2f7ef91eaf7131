/*
 * Stores the director before the OnInitialize hook runs, so overrides can already use
 * GetGameplayDirector.
 */
#include "gameplay/GameplayManager.h"

void GameplayManager::Initialize(GameplayDirector* director) {
    m_GameplayDirector = director;
    OnInitialize(director);
    m_IsInitialized = true;
}
