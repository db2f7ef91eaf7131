#pragma once
// What every data record shows to the game: its identifier ("Item.Teddy"), its category and what the GUI lists of it.
#include <string>
#include <string_view>

#include "core/IMessagePayload.h"
#include "engine/assets/Sprite.h"

class ISettings : public IMessagePayload {
public:
    virtual const std::string& ID() const = 0;
    virtual std::string_view Category() const = 0;
    virtual int NameID() const = 0;        // text identifier; 0 = no text
    virtual int DescriptionID() const = 0; // text identifier; 0 = no text
    virtual const engine::Sprite* Icon() const = 0;
    virtual const engine::Sprite* Image() const = 0;
};
