/*
 * Walks a data node while a type's Fields lists what it wants, using a stack of levels: the root,
 * then one for each open array, element or record. Lookup finds a field in the top level and notes
 * its name, which later lets CheckLevel report keys that nothing asked for. Problems are logged
 * with their place and counted, and reading goes on. Object references are queued for the caller
 * instead of being resolved here. Each Begin call that opens a level needs its matching End call.
 */
#include "engine/scene/DataReader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

void FieldObject(FieldVisitor& v, const char* name, SceneObject*& x) {
    v.ObjectRef(
        name,
        [&x](SceneObject* o) {
            x = o;
            return true;
        },
        typeid(SceneObject));
}

DataReader::DataReader(DataNode node, std::string place, std::vector<std::string> reserved)
    : m_Reserved(std::move(reserved)) {
    m_Stack.push_back(Level{node, std::move(place), {}, node.IsObject()});
}

DataNode DataReader::Lookup(const char* name) {
    Level& level = m_Stack.back();
    if (!name) return level.Node;
    // Noted even when the data lacks the key, which does no harm: the check runs from the data's
    // keys to this list.
    if (level.IsObject) level.Used.emplace_back(name);
    return level.Node.Get(name);
}

std::string DataReader::Where(const char* name) const {
    const Level& level = m_Stack.back();
    return name ? level.Place + ", field \"" + name + "\"" : level.Place;
}

void DataReader::Error(const char* name, const std::string& what) {
    ++m_Errors;
    Log::Error(Where(name) + ": " + what);
}

void DataReader::WrongType(const char* name, const char* expected, const DataNode& found) {
    Error(name, std::string("expected ") + expected + ", found " + found.KindName());
}

void DataReader::CheckLevel(const Level& level) {
    if (!level.IsObject) return;
    for (const std::string& key : level.Node.Keys()) {
        if (std::find(level.Used.begin(), level.Used.end(), key) != level.Used.end()) continue;
        // Reserved keys are excused at the root only, recognised by its address in the stack; the
        // same key inside a nested record is reported.
        if (&level == &m_Stack.front() && std::find(m_Reserved.begin(), m_Reserved.end(), key) != m_Reserved.end()) {
            continue;
        }
        ++m_Errors;
        Log::Error(level.Place + ": unknown field \"" + key + "\"");
    }
}

void DataReader::CheckUnusedKeys() {
    // Only the root is left to check here, because nested records are checked as they close.
    CheckLevel(m_Stack.front());
}

void DataReader::Value(const char* name, bool& v) {
    DataNode n = Lookup(name);
    if (n.IsValid() && !n.Read(v)) WrongType(name, "true or false", n);
}

void DataReader::Value(const char* name, int& v) {
    DataNode n = Lookup(name);
    if (!n.IsValid() || n.Read(v)) return;
    if (n.KindName() == "an integer") {
        Error(name, "the integer is out of range");
    } else {
        WrongType(name, "an integer", n);
    }
}

void DataReader::Value(const char* name, float& v) {
    DataNode n = Lookup(name);
    if (!n.IsValid() || n.Read(v)) return;
    if (n.IsNumber()) {
        Error(name, "the number is out of range");
    } else {
        WrongType(name, "a number", n);
    }
}

void DataReader::Value(const char* name, std::string& v) {
    DataNode n = Lookup(name);
    if (n.IsValid() && !n.Read(v)) WrongType(name, "a string", n);
}

bool DataReader::ReadFloats(const DataNode& node, float* out, size_t count) {
    if (!node.IsArray() || node.Size() != count) return false;
    // Read into a temporary first, so a bad third element does not leave the caller with two new
    // values and one old. Its length limits count to 4.
    float values[4] = {};
    for (size_t i = 0; i < count; ++i) {
        if (!node.At(i).Read(values[i])) return false;
    }
    std::copy(values, values + count, out);
    return true;
}

template <size_t N> void DataReader::ReadVector(const char* name, float* out, const char* expected) {
    DataNode n = Lookup(name);
    if (n.IsValid() && !ReadFloats(n, out, N)) WrongType(name, expected, n);
}

void DataReader::Value(const char* name, Vector2& v) {
    // Passing the address of x relies on the vector's components lying next to each other in
    // memory.
    ReadVector<2>(name, &v.x, "[x, y]");
}
void DataReader::Value(const char* name, Vector3& v) {
    ReadVector<3>(name, &v.x, "[x, y, z]");
}
void DataReader::Value(const char* name, Vector4& v) {
    ReadVector<4>(name, &v.x, "[x, y, z, w]");
}

void DataReader::Value(const char* name, Quaternion& v) {
    DataNode n = Lookup(name);
    if (!n.IsValid()) return;
    Vector3 euler;
    if (ReadFloats(n, &euler.x, 3)) {
        v = Math::Euler(euler);
    } else {
        WrongType(name, "Euler angles [x, y, z]", n);
    }
}

bool DataReader::ReadColor(const DataNode& node, Color& out) {
    // Starting at 1 makes alpha opaque when the data gives only three components.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (node.IsArray() && (node.Size() == 3 || node.Size() == 4)) {
        if (!ReadFloats(node, c, node.Size())) return false;
    } else if (node.IsString()) {
        std::string s = node.AsString();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        // Digits are checked beforehand because strtol stops quietly at a bad character and would
        // return a partial value.
        for (size_t i = 1; i < s.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        }
        // Each pair of digits is one channel: "#FF8000" has 7 characters, so 3 pairs, giving 255,
        // 128 and 0, or 1.0, 0.502 and 0.0.
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            c[i] = float(std::strtol(s.substr(1 + i * 2, 2).c_str(), nullptr, 16)) / 255.0f;
        }
    } else {
        return false;
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

void DataReader::Value(const char* name, Color& v) {
    DataNode n = Lookup(name);
    if (n.IsValid() && !ReadColor(n, v)) WrongType(name, "a colour ([r, g, b, a] or \"#RRGGBB\")", n);
}

void DataReader::Enum(const char* name, int& v, std::span<const EnumEntry> table) {
    DataNode n = Lookup(name);
    if (!n.IsValid()) return;
    if (n.IsString()) {
        std::string s = n.AsString();
        // Names must match exactly, case included; on a miss v keeps its value and the error lists
        // the accepted names.
        for (const EnumEntry& e : table) {
            if (s == e.Name) {
                v = e.Value;
                return;
            }
        }
        std::string names;
        for (const EnumEntry& e : table)
            names += (names.empty() ? "" : ", ") + std::string(e.Name);
        Error(name, "unknown value \"" + s + "\" (one of: " + names + ")");
    } else if (!n.Read(v)) {
        WrongType(name, "a name", n);
    }
}

void DataReader::AssetPath(const char* name, std::string& path, bool& present) {
    DataNode n = Lookup(name);
    // Three outcomes: a missing, refused or mistyped field leaves present false and the asset as
    // it was; null gives an empty path with present true, which clears the asset; a valid path is
    // handed on. After a refusal path already holds the refused text, so callers must look at
    // present first.
    present = false;
    if (!n.IsValid()) return;
    if (n.IsNull()) {
        path.clear();
        present = true;
    } else if (n.Read(path)) {
        std::string reason;
        if (!path.empty() && !Assets::IsValidPath(path, &reason)) {
            Error(name, "refused asset path \"" + path + "\": " + reason);
            return;
        }
        present = true;
    } else {
        WrongType(name, "an asset path", n);
    }
}

void DataReader::ObjectRef(const char* name, std::function<bool(SceneObject*)> assign, const std::type_info& wanted) {
    DataNode n = Lookup(name);
    if (!n.IsValid()) return;
    if (n.IsNull()) {
        // Null needs no lookup, so it is assigned at once, even where references are not allowed.
        assign(nullptr);
        return;
    }
    std::string target;
    if (!n.Read(target)) {
        WrongType(name, "an object id", n);
        return;
    }
    if (!m_Refs) {
        Error(name, "references to scene objects are not allowed here");
        return;
    }
    // The place is worked out now, since the stack will have moved on when the reference is
    // resolved. Keeping a pointer to the type information is fine, as it lives as long as the
    // program.
    m_Refs->push_back(PendingRef{target, std::move(assign), &wanted, Where(name)});
}

bool DataReader::BeginArray(const char* name, size_t& count) {
    DataNode n = Lookup(name);
    if (!n.IsValid()) return false;
    if (!n.IsArray()) {
        WrongType(name, "an array", n);
        return false;
    }
    count = n.Size();
    // An array has no keys, so its level skips the unknown-field check.
    m_Stack.push_back(Level{n, Where(name), {}, false});
    return true;
}

void DataReader::BeginElement(size_t index) {
    DataNode n = m_Stack.back().Node.At(index);
    // Not marked as an object even if the element is one: BeginRecord with a null name then opens
    // a second level on the same node, and that one tracks the keys. Element 2 of field "Doors"
    // gets the place ending in: field "Doors"[2].
    m_Stack.push_back(Level{n, m_Stack.back().Place + "[" + std::to_string(index) + "]", {}, false});
}

void DataReader::EndElement() {
    m_Stack.pop_back();
}
void DataReader::EndArray() {
    m_Stack.pop_back();
}

bool DataReader::BeginRecord(const char* name) {
    DataNode n = Lookup(name);
    // A missing or null record keeps its defaults; on false no level was pushed, so EndRecord must
    // not follow.
    if (!n.IsValid() || n.IsNull()) return false;
    if (!n.IsObject()) {
        WrongType(name, "an object", n);
        return false;
    }
    m_Stack.push_back(Level{n, Where(name), {}, true});
    return true;
}

void DataReader::EndRecord() {
    // Must come before the pop, which discards the list of names read.
    CheckLevel(m_Stack.back());
    m_Stack.pop_back();
}

} // namespace engine
