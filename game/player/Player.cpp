#include "player/Player.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(Player);

void Player::Catch(Agent* agent) {
    Messages::Send(MessageID::Player::Catched, this, agent);
}
