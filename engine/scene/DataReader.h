#pragma once
// Reads fields from a data node (a component in a scene file, a record in a settings file). Missing fields keep
// their defaults; a field of the wrong type, an unknown enum name or a field the type does not have is one error
// line naming the place. References to objects are collected and filled in later by the scene builder.
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/data/DataNode.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class DataReader : public FieldVisitor {
public:
    struct PendingRef {
        std::string Target; // an object id of the same scene, or a path of names from a root ("scene/Director")
        std::function<bool(SceneObject*)> Assign;
        const std::type_info* Wanted = nullptr;
        std::string Place; // for error messages
    };

    // `place` names the file and the place in it, for error messages. `reserved` keys are not fields.
    DataReader(DataNode node, std::string place, std::vector<std::string> reserved = {});

    // Reports keys of the data that no field read; call after the visit.
    void CheckUnusedKeys();
    int ErrorCount() const { return m_Errors; }
    // Object references are only allowed where a scene builder will resolve them.
    void AllowReferences(std::vector<PendingRef>* sink) { m_Refs = sink; }

    void Value(const char* name, bool& v) override;
    void Value(const char* name, int& v) override;
    void Value(const char* name, float& v) override;
    void Value(const char* name, std::string& v) override;
    void Value(const char* name, Vector2& v) override;
    void Value(const char* name, Vector3& v) override;
    void Value(const char* name, Vector4& v) override;
    void Value(const char* name, Quaternion& v) override;
    void Value(const char* name, Color& v) override;
    void Enum(const char* name, int& v, std::span<const EnumEntry> table) override;
    void AssetPath(const char* name, std::string& path, bool& present) override;
    void ObjectRef(const char* name, std::function<bool(SceneObject*)> assign, const std::type_info& wanted) override;
    bool BeginArray(const char* name, size_t& count) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndArray() override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;

    // Reads a colour from data ([r, g, b(, a)] in 0..1 or "#RRGGBB(AA)").
    static bool ReadColor(const DataNode& node, Color& out);
    static bool ReadFloats(const DataNode& node, float* out, size_t count);

private:
    struct Level {
        DataNode Node;
        std::string Place;
        std::vector<std::string> Used; // keys read at this level (objects only)
        bool IsObject = false;
    };
    DataNode Lookup(const char* name);
    std::string Where(const char* name) const;
    void Error(const char* name, const std::string& what);
    void WrongType(const char* name, const char* expected, const DataNode& found);
    void CheckLevel(const Level& level);
    template <size_t N> void ReadVector(const char* name, float* out, const char* expected);

    std::vector<Level> m_Stack;
    std::vector<std::string> m_Reserved;
    std::vector<PendingRef>* m_Refs = nullptr;
    int m_Errors = 0;
};

} // namespace engine
