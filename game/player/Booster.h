#pragma once
// A booster lying in the level: taking it registers it with the taker's attributes. It carries no changes of its
// own (the boost machine's record does), so taking one changes nothing by itself.
#include "player/IAttributeModifier.h"
#include "world/Pickup.h"

class Agent;

class Booster : public Pickup, public IAttributeModifier {
public:
    void GetModifiers(std::vector<const AttributeData*>& list) const override;
    // After the pickup itself has been taken.
    void Take(Agent& taker);
};
