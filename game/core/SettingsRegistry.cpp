/*
 * Keeps two tables, tag to factory for Create() and C++ type to tag for NameOf(), both filled by
 * Register().
 */
#include "core/SettingsRegistry.h"

#include <map>
#include <string>

#include "engine/core/Log.h"

namespace {
struct Tables {
    std::map<std::string, SettingsRegistry::Factory, std::less<>> Factories;
    std::map<std::type_index, std::string> Names;
};
Tables& T() {
    // Built on first call: registrations run during static initialization, whose order across
    // source files is not fixed.
    static Tables t;
    return t;
}
} // namespace

bool SettingsRegistry::Register(std::string_view type, std::type_index index, Factory factory) {
    // emplace() leaves an existing entry alone, so the first registration of a tag stays and the
    // names table is untouched.
    if (!T().Factories.emplace(std::string(type), factory).second) {
        engine::Log::Error("Record type \"" + std::string(type) + "\" is registered twice");
        return false;
    }
    T().Names.emplace(index, std::string(type));
    return true;
}

std::unique_ptr<Settings> SettingsRegistry::Create(std::string_view type) {
    auto it = T().Factories.find(type);
    return it == T().Factories.end() ? nullptr : it->second();
}

std::string_view SettingsRegistry::NameOf(std::type_index index) {
    auto it = T().Names.find(index);
    // The view points into the table's own string, which is not changed or removed here.
    return it == T().Names.end() ? std::string_view() : std::string_view(it->second);
}
