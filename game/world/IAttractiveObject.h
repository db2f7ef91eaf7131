#pragma once
// Something that draws guards to it: a used object, a noise maker, an alarm, a camera, a trap. Every sender of
// "noise.appeared" is one.
#include "engine/core/Math.h"

class Agent;

class IAttractiveObject {
public:
    virtual ~IAttractiveObject() = default;
    virtual engine::Vector3 Position() const = 0; // where attracted guards go
    virtual void Inspect(Agent* agent) = 0;       // a guard that followed it has arrived
};
