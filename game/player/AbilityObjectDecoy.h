#pragma once
// Incomplete for now: only where it stands; setting it down and charming the guards come with the abilities.
// The decoy the player sets down: the guards it charms walk up to it and watch it where it stands.
#include "core/BaseBehaviour.h"

class AbilityObjectDecoy : public BaseBehaviour {};
