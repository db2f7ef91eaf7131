#pragma once
// Something the player can be inside of (a wardrobe, the box, the car ride), with its own camera mount.
#include "core/FloatRange.h"

namespace engine {
class Transform;
}
class Player;

class IEnterableObject {
public:
    virtual ~IEnterableObject() = default;
    virtual bool IsPlayerInside() const = 0;
    virtual bool CanMove() const = 0;
    virtual engine::Transform& GetObjectTransform() = 0;
    virtual engine::Transform* CameraHolder() const = 0;
    virtual FloatRange VerticalLookMax() const = 0; // degrees
    virtual void Exit(Player* player) = 0;
};
