#pragma once
// The texts the player reads, by integer identifier, in the device's language with English as the fallback. One
// text table per language under "Texts/<code>": lines of an identifier, a space and the text.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct LocalizationSettings;

class LocalizationManager {
public:
    static constexpr const char* FALLBACK_LANGUAGE = "en";

    static void LoadSystemLanguage();
    static void ReloadLanguage();
    static void Load(std::string_view language);
    static const std::string& GetText(int key);
    // The current language's record (its font), or none.
    static const LocalizationSettings* Settings();
    static const std::string& CurrentLanguage();

    // The language code of the device: cs, pt, ru, uk, or en for every other language.
    static std::string SystemLanguageCode();
    // A language that replaces the device's (the --lang flag); empty for none. A language without texts is told
    // once and English is used.
    static void SetLanguageOverride(std::string code);

    // Reads a text table: identifiers in decimal before the first space, the rest of the line as the text; lines
    // without a space, without a number or without a text are skipped, and the first of two equal identifiers wins.
    static void ParseTable(std::string_view text, std::unordered_map<int, std::string>& out);
    static std::string TablePath(std::string_view language) { return "Texts/" + std::string(language); }

    // Forgets everything (tests).
    static void Reset();

private:
    static LocalizationManager& Instance();
    LocalizationManager();
    // Loads a language into a table; false when its file is missing or unreadable. Each of these, and a file that
    // holds no texts, is one log line per language for the whole run.
    bool LoadInto(std::string_view language, std::unordered_map<int, std::string>& target, bool makeCurrent);

    std::string m_FallbackLanguage = FALLBACK_LANGUAGE;
    std::string m_CurrentLanguage;
    const LocalizationSettings* m_Settings = nullptr;
    std::unordered_map<int, std::string> m_Database;
    std::unordered_map<int, std::string> m_FallbackDatabase;
    void ReportOnce(std::string_view language, const std::string& line);

    std::vector<std::string> m_MissingLanguages; // tables already found missing: not looked for again
    std::vector<std::string> m_Reported;         // languages whose table was reported missing or broken
};
