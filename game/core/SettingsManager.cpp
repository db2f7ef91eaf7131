/*
 * Builds the catalogue and answers lookups from memory. Instance() makes the object and runs
 * Load(), which reads the category files and then the global settings; a missing file is logged
 * and the rest still loads. Loaded and hand-added records both pass through File(), which lists a
 * plain pointer under the record's own category, while m_Assets and m_AddedRecords own the
 * records. Find() takes the category from an identifier and scans that list.
 */
#include "core/SettingsManager.h"

#include "core/AbilitySettings.h"
#include "core/AgentSettings.h"
#include "core/AttributeSettings.h"
#include "core/BoosterSettings.h"
#include "core/EmoteSettings.h"
#include "core/InventoryItemSettings.h"
#include "core/ItemSettings.h"
#include "core/PersonSettings.h"
#include "engine/core/Log.h"

std::unique_ptr<SettingsManager> SettingsManager::s_Instance;

void SettingsManager::Initialize() {
    Instance();
}

SettingsManager& SettingsManager::Instance() {
    if (!s_Instance) {
        // The instance is stored before Load() runs, so a call to Instance() made during loading
        // gets this object instead of starting a second load.
        s_Instance = std::make_unique<SettingsManager>(Token{});
        s_Instance->Load();
    }
    return *s_Instance;
}

std::span<const std::string_view> SettingsManager::GetAllCategories() {
    static constexpr std::string_view CATEGORIES[] = {
        AbilitySettings::CATEGORY, AgentSettings::CATEGORY,         AttributeSettings::CATEGORY,
        BoosterSettings::CATEGORY, InventoryItemSettings::CATEGORY, ItemSettings::CATEGORY,
        PersonSettings::CATEGORY,  EmoteSettings::CATEGORY,
    };
    return CATEGORIES;
}

std::string_view SettingsManager::GetCategoryFromID(std::string_view settingsID) {
    // Without a dot, find() gives npos and substr() returns the whole text.
    return settingsID.substr(0, settingsID.find('.'));
}

std::string SettingsManager::GetCategoryPath(std::string_view category) {
    std::string path(CATEGORY_PATH_FORMAT);
    // The 3 is the length of "{0}": "Item" gives "Settings/Settings_Items.json".
    return path.replace(path.find("{0}"), 3, category);
}

SettingsManager::SettingsManager(Token) {
    for (std::string_view category : GetAllCategories()) {
        m_Categories.emplace_back(category);
    }
}

void SettingsManager::Load() {
    for (const std::string& category : m_Categories) {
        LoadCategory(category);
    }
    std::string path(GAME_SETTINGS_PATH);
    if (std::unique_ptr<::GameSettings> settings = ::GameSettings::Read(path)) {
        m_GameSettings = std::move(settings);
    } else {
        // The game still runs on the defaults of a fresh record.
        engine::Log::Error("Missing Settings " + path);
    }
}

void SettingsManager::LoadCategory(std::string_view category) {
    std::string path = GetCategoryPath(category);
    std::unique_ptr<SettingsAsset> asset = SettingsAsset::Read(path);
    if (!asset) {
        engine::Log::Error("Missing Settings " + path);
        return;
    }
    Add(std::move(asset));
}

void SettingsManager::File(const Settings& record) {
    // The record's own category decides, not the file it came from.
    auto it = m_SettingsTable.find(record.Category());
    if (it == m_SettingsTable.end()) {
        it = m_SettingsTable.emplace(std::string(record.Category()), std::vector<const Settings*>()).first;
    }
    it->second.push_back(&record);
}

void SettingsManager::Add(std::unique_ptr<SettingsAsset> asset) {
    if (!asset) return;
    // Filing comes before the move because asset is null afterwards. The filed pointers stay good,
    // as moving the owner does not move the records.
    for (const std::unique_ptr<Settings>& record : asset->Settings) {
        if (record) File(*record);
    }
    m_Assets.push_back(std::move(asset));
}

void SettingsManager::Add(std::unique_ptr<Settings> record) {
    if (!record) return;
    File(*record);
    m_AddedRecords.push_back(std::move(record));
}

void SettingsManager::SetGameSettings(std::unique_ptr<::GameSettings> settings) {
    // Null is ignored, so m_GameSettings keeps an object for GameSettings() to dereference.
    if (settings) m_GameSettings = std::move(settings);
}

const std::vector<const Settings*>& SettingsManager::GetCategory(std::string_view category) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<const Settings*> NONE;
    auto it = m_SettingsTable.find(category);
    return it == m_SettingsTable.end() ? NONE : it->second;
}

const Settings* SettingsManager::Find(std::string_view settingsID) const {
    if (settingsID.empty()) return nullptr;
    // "Item.Teddy" searches the "Item" list for a full match; if two records share an identifier,
    // the first one filed is found.
    for (const Settings* record : GetCategory(GetCategoryFromID(settingsID))) {
        if (record->ID() == settingsID) return record;
    }
    return nullptr;
}

void SettingsManager::Clear() {
    // This destroys the records, so pointers and references taken from the catalogue must not be
    // used afterwards.
    s_Instance.reset();
}

SettingsManager& SettingsManager::CreateEmpty() {
    // Load() is not called, and since an instance now exists, Instance() will not load either.
    s_Instance = std::make_unique<SettingsManager>(Token{});
    return *s_Instance;
}
