#pragma once
// One settings file: the records of a category, written by hand as
//
//   { "records": [ { "type": "ItemSettings", "ID": "Teddy", "NameID": 1200, "Icon": "sprites/icons/gift_teddy.png" },
//                  ... ] }
//
// "type" is the record kind, "ID" the record's name within its category; the other keys are the kind's fields.
// A broken record is reported with the file and the record and left out (or, for a field of the wrong type, kept
// with that field at its default); the other records still load.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Settings.h"
#include "core/SettingsReader.h"

class SettingsAsset {
public:
    std::vector<std::unique_ptr<::Settings>> Settings; // in file order

    // None, without a log line, when the file is missing; none with one when it cannot be parsed.
    static std::unique_ptr<SettingsAsset> Read(const std::string& path, SettingsReferences* references = nullptr);
    // From text already in memory; `source` names it in messages.
    static std::unique_ptr<SettingsAsset> Parse(std::string_view text, const std::string& source,
                                                SettingsReferences* references = nullptr);

private:
    static std::unique_ptr<SettingsAsset> FromDocument(const engine::DataDocument& doc, SettingsReferences* references);
};
