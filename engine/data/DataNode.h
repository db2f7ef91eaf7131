#pragma once
// Read-only access to parsed data files (scene files, templates, records). The parser stays inside the engine.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataNode {
public:
    DataNode() = default;
    bool IsValid() const { return m_Value != nullptr; } // false for a missing key or index
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsBool() const;
    size_t Size() const; // entries of an array or object
    DataNode At(size_t index) const;
    DataNode Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    std::vector<std::string> Keys() const; // of an object, in file order

    // Each returns false (leaving the value) when the node is not of that kind.
    bool Read(bool& out) const;
    bool Read(int& out) const;   // integers only (no fractions)
    bool Read(float& out) const; // any number
    bool Read(std::string& out) const;
    std::string AsString(std::string_view fallback = {}) const;
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0.0f) const;
    bool AsBool(bool fallback = false) const;
    // What the node holds, as short text for error messages ("a string", "an array", ...).
    std::string KindName() const;

private:
    friend class DataDocument;
    explicit DataNode(const void* value) : m_Value(value) {}
    const void* m_Value = nullptr;
};

// A parsed file. Parse errors name the source and the line.
class DataDocument {
public:
    ~DataDocument();
    static std::unique_ptr<DataDocument> Parse(std::string_view text, std::string_view sourceName, std::string* error);
    DataNode Root() const;
    const std::string& Source() const { return m_Source; }

private:
    DataDocument() = default;
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    std::string m_Source;
};

} // namespace engine
