/*
 * Only Enter and Exit change who is inside, since Use and Leave do nothing; the stored player
 * pointer alone decides whether the place is free.
 */
#pragma once
// A hiding area the player steps into; it tells the guards as the level's hiding places do.
#include "core/BaseBehaviour.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "player/IHidingPlace.h"
#include "player/Player.h"

class TestHidingPlace : public BaseBehaviour, public IHidingPlace {
public:
    bool Invisible = false;
    bool IsInvisibleAfterEnter() const override { return Invisible; }
    bool CanMove() const override { return false; }
    bool CanUse() const override { return !m_Player; }
    Player* GetPlayer() const override { return m_Player; }
    void Use() override {}
    void Leave() override {}

    void Enter(Player* player) {
        // Set before the calls below, so code they reach already finds the place taken.
        m_Player = player;
        player->UseHidingPlace(this);
        Messages::Send(MessageID::HidingPlace::PlayerEnter, this);
    }
    // Needs an earlier Enter; the local copy keeps the player reachable once the member is
    // cleared.
    void Exit() {
        Player* player = m_Player;
        m_Player = nullptr;
        player->LeaveHidingPlace(this);
        Messages::Send(MessageID::HidingPlace::PlayerLeave, this);
    }

private:
    Player* m_Player = nullptr;
};
