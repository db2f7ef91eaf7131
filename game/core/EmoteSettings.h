#pragma once
// A mood or scene a guard shows above its head (its icon) and voices (one of its clips).
#include <string_view>

#include "core/Settings.h"
#include "core/Sounds.h"

class EmoteSettings : public Settings {
public:
    static constexpr std::string_view CATEGORY = "Emote";
    std::string_view Category() const override { return CATEGORY; }

    ::Sounds Sounds;

    void Fields(engine::FieldVisitor& v) override;
};
