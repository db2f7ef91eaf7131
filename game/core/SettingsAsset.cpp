/*
 * Turns settings text into records. Read() and Parse() differ only in where the document comes
 * from; both end in FromDocument(), which checks the outer shape and hands the array's entries to
 * ReadRecord() one by one. ReadRecord() finds the kind by its tag, creates an empty record through
 * the registry and lets the record's own Fields() pull in the data.
 */
#include "core/SettingsAsset.h"

#include "core/SettingsRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/DataNode.h"

namespace {

std::unique_ptr<Settings> ReadRecord(const engine::DataNode& node, const std::string& source, size_t index,
                                     SettingsReferences* references) {
    // Messages count records from 0; once the name is known it is added to this text.
    std::string where = source + ": record " + std::to_string(index);
    if (!node.IsObject()) {
        engine::Log::Error(where + ": expected an object, found " + node.KindName());
        return nullptr;
    }
    std::string name;
    if (!node.Get("ID").Read(name) || name.empty()) {
        engine::Log::Error(where + ": no \"ID\" (the record's name)");
        return nullptr;
    }
    where += " \"" + name + "\"";
    std::string type;
    if (!node.Get("type").Read(type)) {
        engine::Log::Error(where + ": no \"type\" (the record kind, such as \"ItemSettings\")");
        return nullptr;
    }
    std::unique_ptr<Settings> record = SettingsRegistry::Create(type);
    if (!record) {
        engine::Log::Error(where + ": unknown record type \"" + type + "\"");
        return nullptr;
    }
    // The name must be set before the reader is made, since record->ID() below is built from it.
    record->SetName(name);
    // "type" and "ID" were read above and are not in Fields(), so they are passed as reserved
    // keys.
    SettingsReader reader(node, source + ": " + record->ID(), references, {"type", "ID"});
    record->Fields(reader);
    // Must follow Fields(): until then no field has been asked for.
    reader.CheckUnusedKeys();
    return record;
}

} // namespace

std::unique_ptr<SettingsAsset> SettingsAsset::Read(const std::string& path, SettingsReferences* references) {
    std::unique_ptr<engine::DataDocument> doc = SettingsReader::LoadDocument(path);
    return doc ? FromDocument(*doc, references) : nullptr;
}

std::unique_ptr<SettingsAsset> SettingsAsset::Parse(std::string_view text, const std::string& source,
                                                    SettingsReferences* references) {
    std::unique_ptr<engine::DataDocument> doc = SettingsReader::ParseDocument(text, source);
    return doc ? FromDocument(*doc, references) : nullptr;
}

std::unique_ptr<SettingsAsset> SettingsAsset::FromDocument(const engine::DataDocument& doc,
                                                           SettingsReferences* references) {
    const std::string& source = doc.Source();
    engine::DataNode records = doc.Root().Get("records");
    if (!doc.Root().IsObject() || !records.IsArray()) {
        engine::Log::Error(source + ": a settings file holds { \"records\": [ ... ] }");
        return nullptr;
    }
    for (const std::string& key : doc.Root().Keys()) {
        // An extra top-level key is reported but does not stop the load.
        if (key != "records") engine::Log::Error(source + ": unknown field \"" + key + "\"");
    }
    auto asset = std::make_unique<SettingsAsset>();
    for (size_t i = 0; i < records.Size(); ++i) {
        // A null result was already logged in ReadRecord(), so the list holds no null entries.
        if (std::unique_ptr<::Settings> record = ReadRecord(records.At(i), source, i, references)) {
            asset->Settings.push_back(std::move(record));
        }
    }
    return asset;
}
