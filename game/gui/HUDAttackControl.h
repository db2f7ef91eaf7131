#pragma once
// An attack button kept for levels with a weapon; the player has none here, so the screen never shows it.
#include "gui/HUDButtonControl.h"

class HUDAttackControl : public HUDButtonControl {};
