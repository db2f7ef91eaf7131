#pragma once
// Where a booster may lie. The spawn manager keeps these points but places no boosters there by itself.
#include "gameplay/BaseItemSpawnPoint.h"

class BoosterSpawnPoint : public BaseItemSpawnPoint {};
