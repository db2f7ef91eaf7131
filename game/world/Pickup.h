#pragma once
// Incomplete for now: taking only removes it from the level; its kinds, highlights and effects come later.
// An item lying in the level for the player to take.
#include "core/BaseBehaviour.h"

class ItemSettings;
class Player;
struct Wish;

class Pickup : public BaseBehaviour {
public:
    void Initialize(const ItemSettings* settings, const Wish* wish);
    const ItemSettings* Settings() const { return m_Settings; }
    const Wish* GetWish() const { return m_Wish; }
    // The player takes it: false when it cannot be taken now.
    bool Take(Player* player);

private:
    const ItemSettings* m_Settings = nullptr;
    const Wish* m_Wish = nullptr;
};
