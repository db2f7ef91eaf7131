/*
 * Builds materials from JSON, either from a file of their own or from an entry in the shared
 * palette. LoadAsset decides which source a name means and passes the record, with the palette's
 * colour table, to FromData, which checks each key and fills the material. Problems end in a
 * magenta material instead of null, so both return something that can be drawn. The palette is
 * itself an asset loaded through the store, and only its loader returns null, which LoadAsset
 * turns into the fallback.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/DataNode.h"
#include "engine/scene/DataReader.h"

namespace engine {

namespace {

constexpr const char* PALETTE = "materials/palette.json";
// FromData refuses a record with a key that is not listed here, so a new property has to be added
// in both places.
constexpr const char* KEYS[] = {"color",   "alpha",  "emission", "emission_strength", "shininess",
                                "texture", "tiling", "unlit",    "double_sided",      "world_size"};

// The shared palette, parsed once: a broken palette is one line however many materials it holds.
class Palette : public Asset {
public:
    // Set in every palette that LoadAsset returns, so Colors and Materials use it unchecked.
    std::unique_ptr<DataDocument> Document;

    DataNode Colors() const { return Document->Root().Get("colors"); }
    DataNode Materials() const { return Document->Root().Get("materials"); }

    static std::unique_ptr<Palette> LoadAsset(const std::string& path) {
        std::string text, error;
        if (!Assets::ReadFile(path, text)) return nullptr;
        auto palette = std::make_unique<Palette>();
        palette->Document = DataDocument::Parse(text, path, &error);
        if (!palette->Document) {
            Log::Error(error + "; drawing its materials magenta");
            return nullptr;
        }
        DataNode root = palette->Document->Root();
        // A missing section is accepted and only one of the wrong type is refused; lookups in an
        // absent section then fail one material at a time.
        bool colorsOk = !root.Has("colors") || root.Get("colors").IsObject();
        bool materialsOk = !root.Has("materials") || root.Get("materials").IsObject();
        if (!root.IsObject() || !colorsOk || !materialsOk) {
            Log::Error(path + ": a palette is an object with \"colors\" and \"materials\" objects; drawing its "
                              "materials magenta");
            return nullptr;
        }
        return palette;
    }
};

// Text that does not start with '#' is a palette name and fails when the table is invalid or lacks
// it. All else, such as "#d7443e" or a number list, goes straight to DataReader. A named entry is
// read the same way, without a second lookup here.
bool ReadColor(const DataNode& node, const DataNode& colors, Color& out) {
    std::string name;
    if (node.Read(name) && !name.empty() && name[0] != '#') {
        DataNode named = colors.IsObject() ? colors.Get(name) : DataNode();
        return named.IsValid() && DataReader::ReadColor(named, out);
    }
    return DataReader::ReadColor(node, out);
}

} // namespace

// Makes a new object each time because the callers hand ownership on; Fallback keeps one shared
// instance for those that only need a reference.
std::unique_ptr<Material> Material::NewFallback() {
    auto m = std::make_unique<Material>();
    m->Color = engine::Color{1.0f, 0.0f, 1.0f, 1.0f};
    m->Emission = engine::Color{0.35f, 0.0f, 0.35f, 1.0f}; // stays visible in the dark
    m->Shininess = 0.0f;
    m->m_Fallback = true;
    return m;
}

const Material& Material::Fallback() {
    static const std::unique_ptr<Material> fallback = NewFallback();
    return *fallback;
}

const Material& Material::Default() {
    static const Material material;
    return material;
}

// Stops at the first fault, logs it under `place` and drops the half-filled material, so a record
// is taken whole or not at all. Keys left out keep the defaults of the class.
std::unique_ptr<Material> Material::FromData(const DataNode& record, const DataNode& colors, const std::string& place) {
    auto fail = [&](const std::string& what) {
        Log::Error(place + ": " + what + "; drawing it magenta");
        return NewFallback();
    };
    if (!record.IsObject()) return fail("a material must be an object");
    for (const std::string& key : record.Keys()) {
        if (std::find_if(std::begin(KEYS), std::end(KEYS), [&](const char* k) { return key == k; }) == std::end(KEYS))
            return fail("unknown key \"" + key + "\"");
    }
    auto m = std::make_unique<Material>();
    DataNode color = record.Get("color");
    if (color.IsValid() && !ReadColor(color, colors, m->Color)) return fail("unknown colour " + color.AsString("?"));
    // Starts from the colour's own alpha, which the "alpha" key replaces rather than multiplies:
    // [1, 0, 0, 0.5] with "alpha" 0.25 ends at 0.25, and without the key stays at 0.5.
    float alpha = m->Color.a;
    // The range test is negated as a whole so that a NaN, which fails every comparison, is refused
    // too.
    if (record.Has("alpha") && (!record.Get("alpha").Read(alpha) || !(alpha >= 0.0f && alpha <= 1.0f)))
        return fail("\"alpha\" must be a number from 0 to 1");
    m->Color.a = alpha;
    DataNode emission = record.Get("emission");
    if (emission.IsValid()) {
        engine::Color e;
        if (!ReadColor(emission, colors, e)) return fail("unknown emission colour " + emission.AsString("?"));
        float strength = 1.0f;
        if (record.Has("emission_strength") &&
            (!record.Get("emission_strength").Read(strength) || !(strength >= 0.0f && strength <= 4.0f)))
            return fail("\"emission_strength\" must be a number from 0 to 4");
        // Without bloom a glow cannot pass white: strengths from 2.5 up all glow at the full colour.
        float k = std::min(1.0f, 0.4f * strength);
        // The strength is multiplied in here and not stored. The default 1 gives k = 0.4, so (1,
        // 0.5, 0) glows at (0.4, 0.2, 0); strength 4 would give 1.6 and is held at 1.
        m->Emission = engine::Color{e.r * k, e.g * k, e.b * k, 1.0f};
    }
    if (record.Has("shininess") &&
        (!record.Get("shininess").Read(m->Shininess) || !(m->Shininess >= 0.0f && m->Shininess <= 1.0f)))
        return fail("\"shininess\" must be a number from 0 to 1");
    // Fills Tiling.x and the float after it, Tiling.y, in one read.
    if (record.Has("tiling") && !DataReader::ReadFloats(record.Get("tiling"), &m->Tiling.x, 2))
        return fail("\"tiling\" must be [u, v]");
    if (record.Has("world_size") &&
        (!record.Get("world_size").Read(m->WorldSize) || !(m->WorldSize >= 0.0f && m->WorldSize <= 100.0f)))
        return fail("\"world_size\" must be a number of metres from 0 to 100");
    if (record.Has("unlit") && !record.Get("unlit").Read(m->Unlit)) return fail("\"unlit\" must be true or false");
    if (record.Has("double_sided") && !record.Get("double_sided").Read(m->DoubleSided))
        return fail("\"double_sided\" must be true or false");
    std::string texture;
    // A texture that is absent, empty or not readable as text leaves the pointer null, which means
    // plain colour.
    if (record.Get("texture").Read(texture) && !texture.empty()) {
        m->Texture = Assets::Load<Sprite>(texture);
        if (!m->Texture) {
            // The store has named the missing picture; the surface shows it is broken.
            return NewFallback();
        }
    }
    return m;
}

// A path ending in ".json" is used as it stands. Any other must start with "materials/": for
// "materials/Brick" the file materials/Brick.json wins if it exists, else the entry "Brick" is
// looked up in the palette.
std::unique_ptr<Material> Material::LoadAsset(const std::string& path) {
    auto fallback = [] { return NewFallback(); };
    std::string file = path;
    std::string entry;
    // The length test keeps the subtraction from wrapping on short paths.
    bool own = path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
    if (!own) {
        if (path.rfind("materials/", 0) != 0) {
            Log::Error("Unknown material \"" + path +
                       "\": materials are named \"materials/<name>\"; drawing it magenta");
            return fallback();
        }
        own = Assets::Exists(path + ".json");
        if (own) {
            file = path + ".json";
        } else {
            file = PALETTE;
            // 10 is the length of "materials/", checked above.
            entry = path.substr(10);
        }
    }
    if (!own) {
        const Palette* palette = Assets::Load<Palette>(PALETTE);
        if (!palette) return fallback(); // the store has reported it, once
        DataNode record = palette->Materials().Get(entry);
        if (!record.IsValid()) {
            Log::Error("Unknown material \"" + path + "\": " + file + " has no material \"" + entry +
                       "\"; drawing it magenta");
            return fallback();
        }
        return FromData(record, palette->Colors(), file + ": materials." + entry);
    }
    std::string text;
    if (!Assets::ReadFile(file, text)) return fallback();
    std::string error;
    // The document is gone when this function returns, so FromData must keep only values read from
    // it.
    std::unique_ptr<DataDocument> doc = DataDocument::Parse(text, file, &error);
    if (!doc) {
        Log::Error(error);
        return fallback();
    }
    // A material of its own may still name the palette's colours.
    const Palette* palette = Assets::Exists(PALETTE) ? Assets::Load<Palette>(PALETTE) : nullptr;
    // Without a palette, colour names fail but "#" codes and number lists still work.
    return FromData(doc->Root(), palette ? palette->Colors() : DataNode(), file);
}

} // namespace engine
