#pragma once
// Record kinds by the type tag that settings files give them ("ItemSettings"), so that loading makes the right kind.
// Each kind registers once, next to its definition:
//
//   REGISTER_SETTINGS(ItemSettings);
#include <memory>
#include <string_view>
#include <typeindex>

#include "core/Settings.h"

class SettingsRegistry {
public:
    using Factory = std::unique_ptr<Settings> (*)();

    static bool Register(std::string_view type, std::type_index index, Factory factory);
    template <class T> static bool Register(std::string_view type) {
        return Register(type, typeid(T), [] { return std::unique_ptr<Settings>(std::make_unique<T>()); });
    }
    // A fresh record of the kind, or none for a tag nobody registered.
    static std::unique_ptr<Settings> Create(std::string_view type);
    // The tag of a registered kind; "" for any other type.
    static std::string_view NameOf(std::type_index index);
};

#define REGISTER_SETTINGS(Type)                                                                                        \
    [[maybe_unused]] static const bool s_RegisteredSettings##Type = ::SettingsRegistry::Register<Type>(#Type)
