/*
 * Parses JSON text into a tree owned by a DataDocument and hands out DataNode values, which are
 * bare pointers into that tree. Parse runs the text through DocumentBuilder and turns a failure
 * into one message with Describe. From Root, callers step down with At and Get; a failed step
 * gives an empty node, so lookups can be chained and checked at the end. Nodes own nothing and
 * must not be used after their document is destroyed.
 */
#include "engine/data/DataNode.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {
// Nodes hold a const void* so that the header needs no JSON include; this casts it back. The
// pointer must not be null, so callers check m_Value first.
const Json& J(const void* p) {
    return *static_cast<const Json*>(p);
}
} // namespace

bool DataNode::IsNull() const {
    return !m_Value || J(m_Value).is_null();
}
bool DataNode::IsObject() const {
    return m_Value && J(m_Value).is_object();
}
bool DataNode::IsArray() const {
    return m_Value && J(m_Value).is_array();
}
bool DataNode::IsString() const {
    return m_Value && J(m_Value).is_string();
}
bool DataNode::IsNumber() const {
    return m_Value && J(m_Value).is_number();
}
// True when the value fits an int, however it was written: 3.0 passes, 3.5 and 3000000000 do not.
// Unsigned is tested first because the library's is_number_integer is also true for unsigned
// values, and a huge one would turn negative as int64_t.
bool DataNode::IsInteger() const {
    if (!m_Value) return false;
    const Json& j = J(m_Value);
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= uint64_t(INT_MAX);
    if (j.is_number_integer()) return j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
    if (!j.is_number_float()) return false;
    double d = j.get<double>();
    return std::floor(d) == d && std::fabs(d) < 2147483648.0;
}
bool DataNode::IsBool() const {
    return m_Value && J(m_Value).is_boolean();
}

size_t DataNode::Size() const {
    if (!m_Value) return 0;
    const Json& j = J(m_Value);
    // The library gives a plain value such as a string size 1, so only containers are asked.
    return j.is_array() || j.is_object() ? j.size() : 0;
}

DataNode DataNode::At(size_t index) const {
    if (!IsArray() || index >= J(m_Value).size()) return {};
    return DataNode(&J(m_Value)[index]);
}

DataNode DataNode::Get(std::string_view key) const {
    if (!IsObject()) return {};
    const Json& j = J(m_Value);
    auto it = j.find(key);
    return it == j.end() ? DataNode() : DataNode(&*it);
}

// A key whose value is null still counts as present, because Get returns a valid node for it.
bool DataNode::Has(std::string_view key) const {
    return Get(key).IsValid();
}

std::vector<std::string> DataNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (auto it = J(m_Value).begin(); it != J(m_Value).end(); ++it)
        keys.push_back(it.key());
    return keys;
}

bool DataNode::Read(bool& out) const {
    if (!IsBool()) return false;
    out = J(m_Value).get<bool>();
    return true;
}
bool DataNode::Read(int& out) const {
    if (!IsInteger()) return false;
    const Json& j = J(m_Value);
    out = j.is_number_integer() ? int(j.get<int64_t>()) : int(j.get<double>());
    return true;
}
bool DataNode::Read(float& out) const {
    if (!IsNumber()) return false;
    // A float field cannot hold 1e300: it would turn into infinity and spread through the game.
    double d = J(m_Value).get<double>();
    // The negated <= refuses NaN as well; 1e39, past the float limit of about 3.4e38, leaves out
    // untouched.
    if (!(std::fabs(d) <= double(FLT_MAX))) return false;
    out = float(d);
    return true;
}
bool DataNode::Read(std::string& out) const {
    if (!IsString()) return false;
    out = J(m_Value).get<std::string>();
    return true;
}

std::string DataNode::AsString(std::string_view fallback) const {
    std::string s(fallback);
    Read(s);
    return s;
}
// The parameter doubles as the output: Read overwrites it on success and leaves it alone on
// failure.
int DataNode::AsInt(int fallback) const {
    Read(fallback);
    return fallback;
}
float DataNode::AsFloat(float fallback) const {
    Read(fallback);
    return fallback;
}
bool DataNode::AsBool(bool fallback) const {
    Read(fallback);
    return fallback;
}

std::string DataNode::KindName() const {
    if (!m_Value) return "nothing";
    switch (J(m_Value).type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    default:
        return "an unknown value";
    }
}

struct DataDocument::Impl {
    engine::Json Json;
};

namespace {
// Builds the document like the library's own parser, but keeps the first error and where it happened instead of
// throwing: a number too large for a double has no line in the library's message.
struct DocumentBuilder : nlohmann::detail::json_sax_dom_parser<Json> {
    explicit DocumentBuilder(Json& root) : json_sax_dom_parser(root, false) {}
    // Hides the base class version. The library's parser is a template on the handler type, so it
    // calls this one, and returning false stops the parse.
    template <class Exception> bool parse_error(size_t at, const std::string& /*token*/, const Exception& e) {
        ErrorAt = at;
        ErrorId = e.id;
        What = e.what();
        return false;
    }
    size_t ErrorAt = 0; // bytes read when the error was found
    int ErrorId = 0;
    std::string What;
};

std::string Describe(std::string_view text, const DocumentBuilder& builder) {
    // Parse errors already say "parse error at line L, column C: ..."; anything else gets the place added.
    std::string what = builder.What;
    // Cuts the library's leading "[json.exception...] " tag from the message.
    size_t tagEnd = what.find("] ");
    if (tagEnd != std::string::npos) what = what.substr(tagEnd + 2);
    bool isParseError = builder.ErrorId >= 100 && builder.ErrorId < 200;
    if (isParseError) return what;
    size_t at = std::min(builder.ErrorAt, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "at line " + std::to_string(line) + ", column " + std::to_string(at - lineStart) + ": " + what;
}
} // namespace

// Defaulted here because Impl is complete only in this file, and unique_ptr needs the full type to
// delete it.
DataDocument::~DataDocument() = default;

std::unique_ptr<DataDocument> DataDocument::Parse(std::string_view text, std::string_view sourceName,
                                                  std::string* error) {
    auto doc = std::unique_ptr<DataDocument>(new DataDocument());
    doc->m_Impl = std::make_unique<Impl>();
    doc->m_Source = std::string(sourceName);
    // Files may start with a UTF-8 byte-order mark.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    DocumentBuilder builder(doc->m_Impl->Json);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        builder.ErrorId = e.id;
        builder.What = e.what();
    }
    if (!ok) {
        // The text has already lost its byte-order mark, as it had for the parser, so the
        // builder's byte offset fits it.
        if (error) *error = std::string(sourceName) + ": malformed data: " + Describe(text, builder);
        return nullptr;
    }
    return doc;
}

DataNode DataDocument::Root() const {
    return DataNode(&m_Impl->Json);
}

} // namespace engine
