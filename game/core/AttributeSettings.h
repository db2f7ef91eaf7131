#pragma once
// A numeric attribute of agents that boosters change (the movement-speed bonus); its icon shows on the boost list.
#include <string_view>

#include "core/EAttributeType.h"
#include "core/Settings.h"

class AttributeSettings : public Settings {
public:
    static constexpr std::string_view CATEGORY = "Attribute";
    std::string_view Category() const override { return CATEGORY; }

    EAttributeType AttributeType = EAttributeType::MovementSpeed;

    void Fields(engine::FieldVisitor& v) override;
};
