#pragma once
// A booster (a hot drink from the boost machine): the attribute changes it gives when taken.
#include <string_view>
#include <vector>

#include "core/AttributeData.h"
#include "core/Settings.h"

class BoosterSettings : public Settings {
public:
    static constexpr std::string_view CATEGORY = "Booster";
    std::string_view Category() const override { return CATEGORY; }

    std::vector<AttributeData> Modifiers;

    void Fields(engine::FieldVisitor& v) override;
};
