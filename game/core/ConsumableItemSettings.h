#pragma once
// A gift that is eaten rather than kept (sweets, biscuits): an item record of its own kind.
#include "core/ItemSettings.h"

class ConsumableItemSettings : public ItemSettings {};
