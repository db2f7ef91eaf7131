#pragma once
// Base of the level's managers (spawn, waypoints, audio, money, emotes, effects, gameplay ads), which the director
// initializes in a fixed order.
#include "core/BaseBehaviour.h"

class GameplayDirector;

class GameplayManager : public BaseBehaviour {
public:
    GameplayDirector* GetGameplayDirector() const { return m_GameplayDirector; }
    bool IsInitialized() const { return m_IsInitialized; }
    void Initialize(GameplayDirector* director);

protected:
    virtual void OnInitialize(GameplayDirector* /*director*/) {}

private:
    GameplayDirector* m_GameplayDirector = nullptr;
    bool m_IsInitialized = false;
};
