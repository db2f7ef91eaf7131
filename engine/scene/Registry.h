#pragma once
// Component types by name, so that scene files can make them, and methods by name, so that animation events
// can call them. Each type registers once, next to its definition:
//
//   REGISTER_COMPONENT(Door);
//   static const bool s_DoorMethods = engine::Registry::RegisterMethod<Door>("Open", &Door::Open);
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

#include "engine/scene/Component.h"

namespace engine {

class Registry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    static bool Register(std::string_view name, std::type_index type, Factory factory);
    template <class T> static bool Register(std::string_view name) {
        return Register(name, typeid(T), [] {
            auto component = std::make_unique<T>();
            component->m_FrameHooks = Component::FrameHooksOf<T>();
            return std::unique_ptr<Component>(std::move(component));
        });
    }
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::string_view NameOf(const Component& component);
    static std::string_view NameOf(std::type_index type);

    template <class T> static bool RegisterMethod(std::string_view name, void (T::*method)()) {
        return AddMethod(name, [method](Component& c) {
            T* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)();
            return t != nullptr;
        });
    }
    // Calls every method registered under this name that fits the component; false when none did.
    static bool Invoke(Component& component, std::string_view name);

private:
    static bool AddMethod(std::string_view name, std::function<bool(Component&)> call);
};

} // namespace engine

#define REGISTER_COMPONENT(Type)                                                                                       \
    [[maybe_unused]] static const bool s_Registered##Type = ::engine::Registry::Register<Type>(#Type)
