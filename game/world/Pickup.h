#pragma once
// Incomplete for now: only binds its wish until taking items lands.
// An item lying in the level for the player to take.
#include "core/BaseBehaviour.h"

struct Wish;

class Pickup : public BaseBehaviour {
public:
    void Initialize(const Wish* wish) { m_Wish = wish; }
    const Wish* GetWish() const { return m_Wish; }

private:
    const Wish* m_Wish = nullptr;
};
