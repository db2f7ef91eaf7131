/*
 * Finds the platform's API level once and keeps it in a static for later calls.
 */
#include "core/AndroidUtils.h"

#include <charconv>

#include "engine/platform/Device.h"

int AndroidUtils::GetAPILevel() {
    // A stored 0 counts as an answer too, so a failed lookup is not repeated.
    if (s_APILevel >= 0) return s_APILevel;
    s_APILevel = engine::Device::ApiLevel();
    if (s_APILevel <= 0) s_APILevel = ParseAPILevel(engine::Device::OperatingSystem());
    return s_APILevel;
}

int AndroidUtils::ParseAPILevel(std::string_view operatingSystem) {
    constexpr size_t DIGITS = 3;
    size_t dash = operatingSystem.find('-');
    if (dash == std::string_view::npos || operatingSystem.size() - dash - 1 < DIGITS) return 0;
    std::string_view part = operatingSystem.substr(dash + 1, DIGITS);
    size_t first = part.find_first_not_of(' ');
    size_t last = part.find_last_not_of(' ');
    if (first == std::string_view::npos) return 0;
    part = part.substr(first, last - first + 1);
    int level = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), level);
    // The whole trimmed part must be digits: "33 " gives 33, but "9 (" stops early and gives 0.
    return error == std::errc() && end == part.data() + part.size() ? level : 0;
}
