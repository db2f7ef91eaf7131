#pragma once
// Reads records from settings files. Besides what the engine's data reader reports (wrong types, unknown fields and
// enum names), it can collect everything a record names outside itself: other records by identifier and assets by
// path, so that a content check can make sure each one is there.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/Settings.h"
#include "core/SettingsRegistry.h"
#include "engine/data/DataNode.h"
#include "engine/scene/DataReader.h"

struct SettingsReferences {
    struct Record {
        std::string Place; // file, record and field
        std::string Id;    // full identifier of the record named
        std::string_view Type;
        bool (*Fits)(const Settings&); // whether a found record is of the kind the field wants
    };
    struct AssetPath {
        std::string Place;
        std::string Path; // relative to assets/
    };
    std::vector<Record> Records;
    std::vector<AssetPath> Assets;
};

class SettingsReader : public engine::DataReader {
public:
    // `place` names the file and the record; `references` (may be none) collects what the record names.
    SettingsReader(engine::DataNode node, std::string place, SettingsReferences* references,
                   std::vector<std::string> reserved = {});

    // A parsed settings file, or none: silently when the file is missing, with one log line when it is damaged.
    static std::unique_ptr<engine::DataDocument> LoadDocument(const std::string& path);
    static std::unique_ptr<engine::DataDocument> ParseDocument(std::string_view text, const std::string& source);

    void AssetPath(const char* name, std::string& path, bool& present) override;
    void NoteRecord(const char* name, const std::string& id, std::string_view type, bool (*fits)(const Settings&));

private:
    std::string Place(const char* name) const;

    std::string m_Place;
    SettingsReferences* m_References;
};

template <class T> bool IsSettingsOfKind(const Settings& s) {
    return dynamic_cast<const T*>(&s) != nullptr;
}

// A string field (or list of them) holding the full identifier of a record of kind T; an empty one names nothing.
template <class T> void SettingsIDField(engine::FieldVisitor& v, const char* name, std::string& id) {
    Field(v, name, id);
    if (auto* reader = dynamic_cast<SettingsReader*>(&v)) {
        reader->NoteRecord(name, id, SettingsRegistry::NameOf(typeid(T)), &IsSettingsOfKind<T>);
    }
}

template <class T> void SettingsIDField(engine::FieldVisitor& v, const char* name, std::vector<std::string>& ids) {
    Field(v, name, ids);
    if (auto* reader = dynamic_cast<SettingsReader*>(&v)) {
        for (const std::string& id : ids) {
            reader->NoteRecord(name, id, SettingsRegistry::NameOf(typeid(T)), &IsSettingsOfKind<T>);
        }
    }
}
