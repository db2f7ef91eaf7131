#pragma once
// The level's advertising banners (they keep their placements hidden), found when the game starts.
#include <vector>

#include "gameplay/GameplayManager.h"

class ADsBanner;

class GameplayADsManager : public GameplayManager {
public:
    static constexpr size_t BANNERS_CAPACITY = 64;

    GameplayADsManager() { m_Banners.reserve(BANNERS_CAPACITY); }
    const std::vector<ADsBanner*>& Banners() const { return m_Banners; }

protected:
    void OnInitialize(GameplayDirector* director) override;

private:
    std::vector<ADsBanner*> m_Banners;
};
