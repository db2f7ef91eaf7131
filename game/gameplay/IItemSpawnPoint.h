#pragma once
// A place of the level where an item can be put: common (any item) or reserved for the items it lists, with the
// scenery it switches when an item lands there and the highlight the item shows.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}
struct GameplayEffectData;

class IItemSpawnPoint {
public:
    virtual ~IItemSpawnPoint() = default;
    virtual const std::vector<std::string>& AllowedItems() const = 0; // empty: any item
    virtual engine::Vector3 Position() const = 0;
    virtual bool ForceSpawn() const = 0; // always receives every item of its list
    virtual bool IgnoreForwardRotation() const = 0;
    virtual bool SyncRotation() const = 0;
    virtual const std::vector<engine::SceneObject*>& ToDeactivate() const = 0;
    virtual const std::vector<engine::SceneObject*>& ToActivate() const = 0;
    virtual const GameplayEffectData& EffectData() const = 0;
};
