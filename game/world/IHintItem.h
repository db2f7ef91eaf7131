#pragma once
// Something the HUD can list as a hint when a use or a take is refused: a usable object, a pickup, an item.
#include <string>

namespace engine {
class Sprite;
}

class IHintItem {
public:
    virtual ~IHintItem() = default;
    virtual const engine::Sprite* Icon() const = 0;
    virtual int LabelID() const = 0; // text id; 0 or less: none
    virtual std::string Label() const = 0;
};
