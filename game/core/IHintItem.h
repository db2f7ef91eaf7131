#pragma once
// An entry the HUD lists as a hint when a use or a take is refused: what is missing, with its icon and name.
#include <string>

namespace engine {
class Sprite;
}

class IHintItem {
public:
    virtual ~IHintItem() = default;
    virtual const engine::Sprite* Icon() const = 0;
    virtual int LabelID() const = 0; // text id, 0 or less: none
    virtual std::string Label() const = 0;
};
