#pragma once
// Scene-data fields. A component (or a record, or a nested record) lists its fields once in `Fields(visitor)`
// with `Field(visitor, "name", m_Value)`; scene files, templates and data records are read through it.
//
//   void Door::Fields(engine::FieldVisitor& v) {
//       Field(v, "OpenTime", m_OpenTime);     // float
//       Field(v, "Link", m_Link);             // OffMeshLink* : a component of the same scene
//       Field(v, "OpenSound", m_OpenSound);   // const AudioClip* : an asset path
//   }
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Names of an enumeration's values, found by `EnumTable(E{})` next to the enumeration.
struct EnumEntry {
    const char* Name;
    int Value;
};

// Every hook does nothing by default, so a visitor that looks for a few fields overrides only those.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // A null name stands for the current array element itself.
    virtual void Value(const char* /*name*/, bool& /*v*/) {}
    virtual void Value(const char* /*name*/, int& /*v*/) {}
    virtual void Value(const char* /*name*/, float& /*v*/) {}
    virtual void Value(const char* /*name*/, std::string& /*v*/) {}
    virtual void Value(const char* /*name*/, Vector2& /*v*/) {}
    virtual void Value(const char* /*name*/, Vector3& /*v*/) {}
    virtual void Value(const char* /*name*/, Vector4& /*v*/) {}
    virtual void Value(const char* /*name*/, Quaternion& /*v*/) {} // Euler angles in degrees in data
    virtual void Value(const char* /*name*/, Color& /*v*/) {}      // [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"
    virtual void Enum(const char* /*name*/, int& /*v*/, std::span<const EnumEntry> /*table*/) {}
    // An asset path (relative to assets/); `present` tells whether the data named one.
    virtual void AssetPath(const char* /*name*/, std::string& /*path*/, bool& present) { present = false; }
    // A reference to an object of the same scene or template; `assign` receives it once everything is built
    // and tells whether it fits the field (a component of the wanted type on that object).
    virtual void ObjectRef(const char* /*name*/, std::function<bool(SceneObject*)> /*assign*/,
                           const std::type_info& /*wanted*/) {}
    virtual bool BeginArray(const char* /*name*/, size_t& /*count*/) { return false; }
    virtual void BeginElement(size_t /*index*/) {}
    virtual void EndElement() {}
    virtual void EndArray() {}
    virtual bool BeginRecord(const char* /*name*/) { return false; }
    virtual void EndRecord() {}
};

template <class T>
concept FieldRecord = requires(T t, FieldVisitor& v) {
    t.Fields(v);
};
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumTable(e);
};

inline void Field(FieldVisitor& v, const char* name, bool& x) {
    v.Value(name, x);
}
inline void Field(FieldVisitor& v, const char* name, int& x) {
    v.Value(name, x);
}
inline void Field(FieldVisitor& v, const char* name, float& x) {
    v.Value(name, x);
}
inline void Field(FieldVisitor& v, const char* name, std::string& x) {
    v.Value(name, x);
}
inline void Field(FieldVisitor& v, const char* name, Vector2& x) {
    v.Value(name, x);
}
inline void Field(FieldVisitor& v, const char* name, Vector3& x) {
    v.Value(name, x);
}
inline void Field(FieldVisitor& v, const char* name, Vector4& x) {
    v.Value(name, x);
}
inline void Field(FieldVisitor& v, const char* name, Quaternion& x) {
    v.Value(name, x);
}
inline void Field(FieldVisitor& v, const char* name, Color& x) {
    v.Value(name, x);
}

template <NamedEnum E> void Field(FieldVisitor& v, const char* name, E& x) {
    int value = int(x);
    v.Enum(name, value, std::span<const EnumEntry>(EnumTable(E{})));
    x = E(value);
}

void FieldObject(FieldVisitor& v, const char* name, SceneObject*& x);
inline void Field(FieldVisitor& v, const char* name, SceneObject*& x) {
    FieldObject(v, name, x);
}

// A component of the same scene: the data names its object, the field's type picks the component.
template <class T>
requires std::is_base_of_v<Component, T>
void Field(FieldVisitor& v, const char* name, T*& x) {
    v.ObjectRef(
        name,
        [&x](SceneObject* o) {
            x = o ? o->GetComponent<T>() : nullptr;
            return !o || x != nullptr;
        },
        typeid(T));
}

// An asset by path; a missing asset leaves none (the store logs it once).
template <class T>
requires std::is_base_of_v<Asset, T>
void Field(FieldVisitor& v, const char* name, const T*& x) {
    std::string path;
    bool present = false;
    v.AssetPath(name, path, present);
    if (present) x = path.empty() ? nullptr : Assets::Load<T>(path);
}

template <FieldRecord R> void Field(FieldVisitor& v, const char* name, R& record) {
    if (v.BeginRecord(name)) {
        record.Fields(v);
        v.EndRecord();
    }
}

template <class T> void Field(FieldVisitor& v, const char* name, std::vector<T>& list) {
    size_t count = 0;
    if (!v.BeginArray(name, count)) return;
    list.clear();
    list.resize(count);
    for (size_t i = 0; i < count; ++i) {
        v.BeginElement(i);
        Field(v, nullptr, list[i]);
        v.EndElement();
    }
    v.EndArray();
}

} // namespace engine
