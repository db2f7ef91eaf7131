#pragma once
// A room of the dungeon ride whose hanging dummies come alive while the player is in it: they sway from the moment
// the player walks in and hang still again once the player has left.
#include <vector>

#include "core/BaseBehaviour.h"
#include "gameplay/IGameplayObject.h"

class HangingBody;

class DungeonAnimatedZone : public BaseBehaviour, public IGameplayObject {
public:
    const std::vector<HangingBody*>& Bodies() const { return m_Bodies; }

    bool IsInitialized() const override { return m_IsInitialized; }
    GameplayDirector* GetGameplayDirector() const override { return m_Director; }
    void Initialize(GameplayDirector* director) override;
    void Deinitialize() override { m_IsInitialized = false; }
    void Reset() override {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SetBodiesState(int state);

    GameplayDirector* m_Director = nullptr;
    std::vector<HangingBody*> m_Bodies; // the dummies below the zone
    bool m_IsInitialized = false;
};
