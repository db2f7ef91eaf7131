#pragma once
// The player's preference store: a few ints, floats and strings by key that the game keeps between runs (difficulty,
// volumes, sensitivities, consents). Saving is explicit and atomic, so a crash or power loss mid-save never costs the
// player the values saved before.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Prefs {
public:
    // The one store of the game. Tests make their own stores instead.
    static Prefs& Instance();
    // $XDG_DATA_HOME/merrowby/prefs.json, else $HOME/.local/share/merrowby/prefs.json.
    static std::string DefaultPath();

    // Replaces whatever the store held with the file's values (none when the file does not exist yet). A damaged file
    // is moved aside with one log line and the store starts from defaults. Only a regular file (or a link to one) or
    // nothing may stand at the path: anything else (a device, a folder, a link to one) is refused with one log line.
    // Returns false when the path is refused or its folder cannot be made; the store then still works in memory
    // and saves nothing.
    bool Open(const std::string& path);
    // Empty until Open.
    const std::string& Path() const { return m_Path; }

    // A key keeps the type it was last set with; reading it as another type gives the default (an int key read with
    // GetFloat is the default, not the int), so a type mix-up is visible instead of silently converted.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Setting a key of another type replaces it. Keys and strings must be UTF-8 and floats finite (the file could not
    // hold anything else); such a value is refused with a log line and the key keeps its old value.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // WriteTemp then CommitTemp: the old file stays whole until the new one is complete on disk. Without an opened
    // path nothing is written, false is returned and the first such call logs it.
    bool Save();
    // Writes <path>.tmp, made anew for the player alone (a stale one is removed first), flushed and synced to disk.
    bool WriteTemp();
    // Renames <path>.tmp over <path> in one step, after checking <path> is still a file it may replace.
    bool CommitTemp();

private:
    using Value = std::variant<int, float, std::string>;

    bool HasPath();          // reports a missing path once
    bool CheckReplaceable(); // reports a path it may not write over once
    std::string TempPath() const;
    void Load();
    void MoveAside(const std::string& reason);
    template <typename T> void Set(std::string_view key, T&& value);

    std::map<std::string, Value, std::less<>> m_Values;
    std::string m_Path;
    std::string m_File; // the regular file behind m_Path: the path itself, or where its link leads
    bool m_ReportedNoPath = false;
    bool m_Refused = false; // m_Path is something the store may not write over
};

} // namespace engine
