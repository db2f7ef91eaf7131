#pragma once
// A level object that carries advertising placements (posters of the ad service) and keeps them hidden.
#include <vector>

#include "core/BaseBehaviour.h"

class AdPlacement;

class ADsBanner : public BaseBehaviour {
public:
    static constexpr size_t PLACEMENTS_CAPACITY = 2;

    const std::vector<AdPlacement*>& Placements() const { return m_Placements; }
    void OnAwake() override;

private:
    std::vector<AdPlacement*> m_Placements;
};
