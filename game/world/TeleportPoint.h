#pragma once
// Where a teleport zone puts the player: a position and the direction it then faces.
#include "core/BaseBehaviour.h"

class TeleportPoint : public BaseBehaviour {};
