#pragma once
// The settings catalogue: every data record of the game, loaded once from one file per category
// ("Settings/Settings_Items.json", ...) and filed under its own category, plus the global GameSettings. Records are
// found by identifier ("Item.Teddy") or listed by category; no lookup ever loads anything.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameSettings.h"
#include "core/Settings.h"
#include "core/SettingsAsset.h"

class SettingsManager {
    struct Token {}; // only the catalogue itself makes the one instance

public:
    explicit SettingsManager(Token);
    static constexpr std::string_view CATEGORY_PATH_FORMAT = "Settings/Settings_{0}s.json";
    static constexpr std::string_view GAME_SETTINGS_PATH = "Settings/GameSettings.json";

    // Loads the catalogue unless it is loaded already.
    static void Initialize();
    // The catalogue, loaded on first use.
    static SettingsManager& Instance();

    // The record with this identifier if it is a T (a kind derived from T counts), else none.
    template <class T> static const T* GetSettings(std::string_view settingsID) {
        return dynamic_cast<const T*>(Instance().Find(settingsID));
    }
    // The records of a category in load order; an empty list for a category without records.
    const std::vector<const Settings*>& GetCategory(std::string_view category) const;
    // Appends the records of the category that are T, in catalogue order.
    template <class T> static void GetCategory(std::string_view category, std::vector<const T*>& result) {
        for (const Settings* record : Instance().GetCategory(category)) {
            if (const T* typed = dynamic_cast<const T*>(record)) result.push_back(typed);
        }
    }
    // Every record category, in the order the record kinds are declared.
    static std::span<const std::string_view> GetAllCategories();
    // "Item" for "Item.Teddy": the part before the first dot (all of it without a dot).
    static std::string_view GetCategoryFromID(std::string_view settingsID);
    // "Settings/Settings_Abilitys.json" for "Ability": a plain s is appended.
    static std::string GetCategoryPath(std::string_view category);

    const ::GameSettings& GameSettings() const { return *m_GameSettings; }

    // Tests and tools: forget the catalogue (the next use loads it again), or put an empty one in its place and
    // fill it by hand. Added records are filed like loaded ones.
    static void Clear();
    static SettingsManager& CreateEmpty();
    void Add(std::unique_ptr<SettingsAsset> asset);
    void Add(std::unique_ptr<Settings> record);
    void SetGameSettings(std::unique_ptr<::GameSettings> settings);

private:
    void Load();
    void LoadCategory(std::string_view category);
    void File(const Settings& record);
    const Settings* Find(std::string_view settingsID) const;

    static std::unique_ptr<SettingsManager> s_Instance;

    std::vector<std::string> m_Categories;
    std::map<std::string, std::vector<const Settings*>, std::less<>> m_SettingsTable;
    std::vector<std::unique_ptr<SettingsAsset>> m_Assets;  // owners of the filed records
    std::vector<std::unique_ptr<Settings>> m_AddedRecords; // records added one by one
    std::unique_ptr<::GameSettings> m_GameSettings = std::make_unique<::GameSettings>();
};
