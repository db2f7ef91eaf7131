/*
 * Finds the player's texts by integer identifier in two tables: the current language's and the
 * English one, which is read when the single instance is first made. LoadInto fills a table, from
 * its file through ParseTable or by copying the English one, and GetText looks in the current
 * table first and in the English one second. Languages whose file was missing or unreadable are
 * remembered, so repeated lookups don't go back to the files. An override has an effect from the
 * next LoadSystemLanguage on.
 */
#include "core/LocalizationManager.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "core/GameSettings.h"
#include "core/SettingsManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace {
constexpr size_t INITIAL_CAPACITY = 128;
std::unique_ptr<LocalizationManager> s_Instance;
std::string s_Override;
const std::string EMPTY;
} // namespace

LocalizationManager::LocalizationManager() {
    m_Database.reserve(INITIAL_CAPACITY);
    m_FallbackDatabase.reserve(INITIAL_CAPACITY);
    // Every language falls back on English: without it every label the game draws would be empty.
    LoadInto(m_FallbackLanguage, m_FallbackDatabase, false);
}

void LocalizationManager::ReportOnce(std::string_view language, const std::string& line) {
    if (std::find(m_Reported.begin(), m_Reported.end(), language) != m_Reported.end()) return;
    m_Reported.emplace_back(language);
    engine::Log::Error(line);
}

LocalizationManager& LocalizationManager::Instance() {
    // The constructor reads the English table before s_Instance is set, so nothing it calls may go
    // through Instance(): that would construct again without end. LoadInto and ReportOnce use
    // members for this reason.
    if (!s_Instance) s_Instance.reset(new LocalizationManager());
    return *s_Instance;
}

void LocalizationManager::Reset() {
    s_Instance.reset();
}
namespace {
// The languages the game has texts in besides English.
bool IsTranslated(std::string_view language) {
    for (const char* known : {"cs", "pt", "ru", "uk"}) {
        if (language == known) return true;
    }
    return false;
}
} // namespace

void LocalizationManager::SetLanguageOverride(std::string code) {
    // For example "de" is stored as "en", which then wins over the device's language too; an empty
    // code passes through and leaves the device's language in charge.
    if (!code.empty() && code != FALLBACK_LANGUAGE && !IsTranslated(code)) {
        engine::Log::Warning("There are no texts in the language \"" + code +
                             "\" (en, cs, pt, ru, uk): the texts are shown in English");
        code = FALLBACK_LANGUAGE;
    }
    s_Override = std::move(code);
}

std::string LocalizationManager::SystemLanguageCode() {
    std::string language = s_Override.empty() ? engine::Device::SystemLanguage() : s_Override;
    return IsTranslated(language) ? language : FALLBACK_LANGUAGE;
}

void LocalizationManager::ParseTable(std::string_view text, std::unordered_map<int, std::string>& out) {
    size_t at = 0;
    while (at < text.size()) {
        // Either character ends a line. With "\r\n" the line ends at '\r', and the '\n' left over
        // makes an empty line that is skipped below.
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        size_t space = line.find(' ');
        if (line.empty() || space == std::string_view::npos) continue;
        int key = 0;
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + space, key);
        // The number must fill the whole part before the space: "12 Door" gives key 12, while "12a
        // Door" stops at the 'a' and is skipped, as is a number too large for an int.
        if (ec != std::errc() || ptr != line.data() + space || space == 0) continue;
        std::string_view value = line.substr(space + 1);
        if (value.empty()) continue;
        out.emplace(key, std::string(value)); // a repeated identifier keeps its first text
    }
}

bool LocalizationManager::LoadInto(std::string_view language, std::unordered_map<int, std::string>& target,
                                   bool makeCurrent) {
    if (language == m_CurrentLanguage) return true;
    // English is already in memory, so it is copied instead of read again. The constructor's own
    // call has the fallback table as its target and goes on to the file.
    if (language == m_FallbackLanguage && &target != &m_FallbackDatabase) {
        for (const auto& [key, value] : m_FallbackDatabase)
            target[key] = value;
    } else {
        if (std::find(m_MissingLanguages.begin(), m_MissingLanguages.end(), language) != m_MissingLanguages.end()) {
            return false;
        }
        std::string path = TablePath(language);
        bool isFallback = language == m_FallbackLanguage;
        std::string consequence = isFallback ? "the texts every language falls back on are missing, labels stay empty"
                                             : "showing the English texts";
        if (!engine::Assets::Exists(path)) {
            m_MissingLanguages.emplace_back(language);
            ReportOnce(language, "Missing text table \"" + path + "\": " + consequence);
            return false;
        }
        // An unreadable file has been reported by the asset store.
        const std::string* text = engine::Assets::LoadText(path);
        if (!text) {
            m_MissingLanguages.emplace_back(language);
            return false;
        }
        // ParseTable keeps a text that is already there, so without this the previous language's
        // texts would win over the new ones.
        target.clear();
        ParseTable(*text, target);
        if (target.empty()) ReportOnce(language, "Text table \"" + path + "\" holds no texts: " + consequence);
    }
    if (makeCurrent) m_CurrentLanguage = std::string(language);
    return true;
}

void LocalizationManager::LoadSystemLanguage() {
    LocalizationManager& m = Instance();
    std::string code = SystemLanguageCode();
    m.m_Settings = SettingsManager::Instance().GameSettings().GetLocalization(code);
    m.LoadInto(code, m.m_Database, true);
}

void LocalizationManager::ReloadLanguage() {
    // LoadInto returns at once for the current language and for one remembered as missing; both
    // records must go for the file to be looked at again. m_Reported stays, so a table that is
    // still missing isn't logged twice.
    Instance().m_CurrentLanguage.clear();
    Instance().m_MissingLanguages.clear();
    LoadSystemLanguage();
}

void LocalizationManager::Load(std::string_view language) {
    LocalizationManager& m = Instance();
    m.LoadInto(language, m.m_Database, true);
}

// The reference points into a table: copy the text if it must outlive a language change or a
// Reset.
const std::string& LocalizationManager::GetText(int key) {
    if (key == 0) return EMPTY;
    LocalizationManager& m = Instance();
    // The first lookup loads the language by itself. If its table is missing the database stays
    // empty and this runs on every lookup, which m_MissingLanguages keeps from searching for the
    // file again.
    if (m.m_Database.empty()) LoadSystemLanguage();
    auto it = m.m_Database.find(key);
    if (it != m.m_Database.end() && !it->second.empty()) return it->second;
    auto fallback = m.m_FallbackDatabase.find(key);
    return fallback != m.m_FallbackDatabase.end() ? fallback->second : EMPTY;
}

const LocalizationSettings* LocalizationManager::Settings() {
    return Instance().m_Settings;
}
const std::string& LocalizationManager::CurrentLanguage() {
    return Instance().m_CurrentLanguage;
}
