/*
 * Keeps the tables that turn names into components and methods, and component types back into
 * names. Scene building asks for components by name; method calls go to whatever was stored under
 * the requested name.
 */
#include "engine/scene/Registry.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Tables {
    std::map<std::string, Registry::Factory, std::less<>> Factories;
    std::map<std::type_index, std::string> Names;
    std::multimap<std::string, std::function<bool(Component&)>, std::less<>> Methods;
};
// A local static is built on first use, so registrations run by static initialisers elsewhere find
// the tables ready in whatever order those run.
Tables& T() {
    static Tables t;
    return t;
}
} // namespace

bool Registry::Register(std::string_view name, std::type_index type, Factory factory) {
    auto [it, added] = T().Factories.emplace(std::string(name), factory);
    // The first registration of a name stays; a second one changes neither table.
    if (!added) {
        Log::Error("Component type \"" + std::string(name) + "\" is registered twice");
        return false;
    }
    T().Names.emplace(type, std::string(name));
    return true;
}

std::unique_ptr<Component> Registry::Create(std::string_view name) {
    auto it = T().Factories.find(name);
    return it == T().Factories.end() ? nullptr : it->second();
}

bool Registry::Has(std::string_view name) {
    return T().Factories.find(name) != T().Factories.end();
}

std::string_view Registry::NameOf(const Component& component) {
    return NameOf(typeid(component));
}

// The view points into the table, whose entries are never removed; an unregistered type gives an
// empty view.
std::string_view Registry::NameOf(std::type_index type) {
    auto it = T().Names.find(type);
    return it == T().Names.end() ? std::string_view() : std::string_view(it->second);
}

bool Registry::AddMethod(std::string_view name, std::function<bool(Component&)> call) {
    T().Methods.emplace(std::string(name), std::move(call));
    return true;
}

bool Registry::Invoke(Component& component, std::string_view name) {
    bool called = false;
    auto range = T().Methods.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        // The call stands left of the || so that every match runs, even after one has succeeded.
        called = it->second(component) || called;
    }
    return called;
}

} // namespace engine
