#include "core/SettingsRegistry.h"

#include <map>
#include <string>

#include "engine/core/Log.h"

namespace {
struct Tables {
    std::map<std::string, SettingsRegistry::Factory, std::less<>> factories;
    std::map<std::type_index, std::string> names;
};
Tables& T() {
    static Tables t;
    return t;
}
} // namespace

bool SettingsRegistry::Register(std::string_view type, std::type_index index, Factory factory) {
    if (!T().factories.emplace(std::string(type), factory).second) {
        engine::Log::Error("Record type \"" + std::string(type) + "\" is registered twice");
        return false;
    }
    T().names.emplace(index, std::string(type));
    return true;
}

std::unique_ptr<Settings> SettingsRegistry::Create(std::string_view type) {
    auto it = T().factories.find(type);
    return it == T().factories.end() ? nullptr : it->second();
}

std::string_view SettingsRegistry::NameOf(std::type_index index) {
    auto it = T().names.find(index);
    return it == T().names.end() ? std::string_view() : std::string_view(it->second);
}
