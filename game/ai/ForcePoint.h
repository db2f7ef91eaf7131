#pragma once
// A marker beside a physical scary object: the object is pushed towards it when set off.
#include "core/BaseBehaviour.h"

class ForcePoint : public BaseBehaviour {};
