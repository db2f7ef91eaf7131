/*
 * Adds reference collecting to the engine's data reader and opens settings documents. When a
 * SettingsReferences is given, asset paths and record identifiers are noted with the place they
 * were read from; without one, fields are read and nothing is collected.
 */
#include "core/SettingsReader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

SettingsReader::SettingsReader(engine::DataNode node, std::string place, SettingsReferences* references,
                               std::vector<std::string> reserved)
    : DataReader(node, place, std::move(reserved)), m_Place(std::move(place)), m_References(references) {}

std::string SettingsReader::Place(const char* name) const {
    return name ? m_Place + ", field \"" + name + "\"" : m_Place;
}

void SettingsReader::AssetPath(const char* name, std::string& path, bool& present) {
    DataReader::AssetPath(name, path, present);
    // The base call above has to come first, since this line relies on the path and present it
    // leaves behind.
    if (m_References && present && !path.empty()) m_References->Assets.push_back({Place(name), path});
}

void SettingsReader::NoteRecord(const char* name, const std::string& id, std::string_view type,
                                bool (*fits)(const Settings&)) {
    if (m_References && !id.empty()) m_References->Records.push_back({Place(name), id, type, fits});
}

std::unique_ptr<engine::DataDocument> SettingsReader::LoadDocument(const std::string& path) {
    std::string text;
    if (!engine::Assets::Exists(path) || !engine::Assets::ReadFile(path, text)) return nullptr;
    return ParseDocument(text, path);
}

std::unique_ptr<engine::DataDocument> SettingsReader::ParseDocument(std::string_view text, const std::string& source) {
    std::string error;
    std::unique_ptr<engine::DataDocument> doc = engine::DataDocument::Parse(text, source, &error);
    // The parser's message is logged here, so callers need not report the null result again.
    if (!doc) engine::Log::Error(error);
    return doc;
}
