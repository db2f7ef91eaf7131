/*
 * Holds the values in one in-memory map and exchanges it with a JSON file as a whole. Open settles
 * which file m_Path really leads to, then Load parses it and fills the map, or moves a file it
 * cannot make sense of aside. Getters and setters touch only the map, so changes reach the disk at
 * Save: WriteTemp writes a complete neighbour file and CommitTemp renames it over the old one.
 * CheckReplaceable guards both halves, and a refusal it records in m_Refused holds until the next
 * Open.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Floats are kept as 32-bit floats in the file too, so 0.3 is written "0.3" and reads back as the same float.
using PrefsJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// The file keeps one section per type so that every key reads back with the type it was saved with.
constexpr const char* INTS = "ints";
constexpr const char* FLOATS = "floats";
constexpr const char* STRINGS = "strings";

// Well-formed UTF-8 as the JSON writer demands it (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t length = Utf8SequenceLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Keys and paths in quotes; the log shows their control characters escaped.
std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Reads the sections of a parsed file into values; on a shape the store does not write, returns what and where.
template <typename ValueMap> std::string ReadSections(const PrefsJson& doc, ValueMap& values) {
    if (!doc.is_object()) return "the top level is not an object";
    for (const auto& sectionItem : doc.items()) {
        const std::string& section = sectionItem.key();
        const PrefsJson& entries = sectionItem.value();
        // Keys outside the three known sections are not skipped: the next save would drop them
        // without a word, so the whole file counts as damaged instead.
        if (section != INTS && section != FLOATS && section != STRINGS) return "unknown section " + Quoted(section);
        if (!entries.is_object()) return "section " + Quoted(section) + " is not an object";
        for (const auto& entry : entries.items()) {
            const std::string& key = entry.key();
            const PrefsJson& value = entry.value();
            const std::string place = Quoted(section) + " key " + Quoted(key);
            bool added = false;
            if (section == INTS) {
                if (!value.is_number_integer()) return place + " is not a whole number";
                // The parser stores non-negative numbers as unsigned, and these are compared as
                // such: 18446744073709551615 read as a signed 64-bit number would be -1 and pass.
                // 2147483648 is refused, -2147483648 still fits.
                const bool fits = value.is_number_unsigned()
                                      ? value.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                      : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
                if (!fits) return place + " is out of the int range";
                added = values.emplace(key, static_cast<int>(value.get<std::int64_t>())).second;
            } else if (section == FLOATS) {
                // Whole numbers pass as well, so a hand-written 1 in this section reads as 1.0.
                if (!value.is_number()) return place + " is not a number";
                const float number = value.get<float>();
                if (!std::isfinite(number)) return place + " is out of the float range";
                added = values.emplace(key, number).second;
            } else {
                if (!value.is_string()) return place + " is not a string";
                added = values.emplace(key, value.get<std::string>()).second;
            }
            // The three sections share one map, and emplace leaves an existing key alone. A key in
            // both "ints" and "floats" therefore fails on its second section rather than letting
            // the order of sections pick its type.
            if (!added) return "key " + Quoted(key) + " appears in two sections";
        }
    }
    return {};
}

bool MakeFolder(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Log::Error("Preferences: cannot make the folder " + Quoted(folder.string()) + " (" + error.message() + ")");
        return false;
    }
    return true;
}

// write may take only part of the text, so each round goes on from what is already written: of
// 10000 bytes with 4096 taken, the next call offers the remaining 5904. On false, errno holds the
// reason, which WriteTemp logs.
bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write of nothing sets no errno and would repeat forever, so it is turned into an I/O
        // error.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Saving renames a new file over the old one, which would replace whatever stands at the path: only a regular file
// or nothing may be replaced. Returns why not ("" when it may) and sets `file` to the regular file to write, behind
// a link to one.
std::string WhyNotReplaceable(const std::string& path, std::string& file) {
    struct stat info {};
    // lstat looks at a link itself rather than at its target, which lets links take their own path
    // below.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return std::string("cannot be looked at (") + std::strerror(errno) + ")";
        file = path;
        return {};
    }
    if (S_ISREG(info.st_mode)) {
        file = path;
        return {};
    }
    if (!S_ISLNK(info.st_mode)) return KindOf(info.st_mode);
    std::error_code error;
    // canonical follows a whole chain of links to its end. Renaming over that end keeps the
    // player's link in place, where renaming over `path` would replace the link with a plain file.
    const fs::path target = fs::canonical(path, error);
    if (error) return "a link to nothing";
    if (::stat(target.c_str(), &info) != 0) return "a link to nothing";
    if (!S_ISREG(info.st_mode)) return "a link to " + KindOf(info.st_mode);
    file = target.string();
    return {};
}

// Makes a finished rename survive a power loss as well.
void SyncFolder(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

Prefs& Prefs::Instance() {
    static Prefs prefs;
    return prefs;
}

std::string Prefs::DefaultPath() {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is to be ignored: it would move the player's data with the working folder.
    if (dataHome && dataHome[0] == '/') {
        base = dataHome;
    } else if (home && home[0] != '\0') {
        // HOME can be unset, for instance under a service manager; the next branch then asks the
        // user database, and the working folder is the last resort.
        base = fs::path(home) / ".local" / "share";
    } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
        base = fs::path(user->pw_dir) / ".local" / "share";
    } else {
        base = ".";
    }
    return (base / "merrowby" / "prefs.json").string();
}

// The old state is dropped before anything can fail, so a failed Open leaves an empty store and
// not the values of the previous file. CheckReplaceable must come before Load because it sets
// m_File, which Load reads.
bool Prefs::Open(const std::string& path) {
    m_Path = path;
    m_File = path;
    m_Refused = false;
    m_Values.clear();
    if (!MakeFolder(m_Path)) return false;
    if (!CheckReplaceable()) return false;
    Load();
    return true;
}

bool Prefs::CheckReplaceable() {
    // Once refused, the path is not looked at again, which also keeps the log to one line however
    // often the game saves.
    if (m_Refused) return false;
    const std::string why = WhyNotReplaceable(m_Path, m_File);
    if (why.empty()) return true;
    m_Refused = true;
    Log::Error("Preferences: " + Quoted(m_Path) + " is " + why +
               ", not a file the game may replace; using defaults without saving");
    return false;
}

void Prefs::Load() {
    std::error_code error;
    // No file yet is the normal first run and is not logged.
    if (!fs::exists(m_File, error)) return;
    std::ifstream file;
    if (fs::is_regular_file(m_File, error)) file.open(m_File, std::ios::binary);
    if (!file.is_open()) {
        Log::Error("Preferences: cannot read " + Quoted(m_File) + "; using defaults");
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();

    PrefsJson doc;
    try {
        doc = PrefsJson::parse(text.str());
    } catch (const PrefsJson::exception& e) {
        // The library's message says where; its "[json.exception...]" tag means nothing to a player.
        std::string reason = e.what();
        const size_t tagEnd = reason.find("] ");
        MoveAside(tagEnd == std::string::npos ? reason : reason.substr(tagEnd + 2));
        return;
    }
    const std::string reason = ReadSections(doc, m_Values);
    if (!reason.empty()) {
        // ReadSections adds values as it goes, so a fault in the last key would otherwise leave
        // the earlier ones behind, a mix of saved values and defaults.
        m_Values.clear();
        MoveAside(reason);
    }
}

// Keeps the damaged file for whoever wants to look at it and lets the next save start a clean one.
void Prefs::MoveAside(const std::string& reason) {
    std::error_code error;
    std::string aside;
    // Takes the first free number, since rename would overwrite an earlier damaged file: with
    // .damaged-1 present this one becomes .damaged-2.
    for (int n = 1;; ++n) {
        aside = m_File + ".damaged-" + std::to_string(n);
        if (!fs::exists(aside, error)) break;
    }
    fs::rename(m_File, aside, error);
    if (error) {
        Log::Error("Preferences file " + Quoted(m_File) + " is damaged (" + reason +
                   ") and could not be moved aside (" + error.message() + "); using defaults");
    } else {
        Log::Error("Preferences file " + Quoted(m_File) + " is damaged (" + reason + "); moved it to " + Quoted(aside) +
                   " and using defaults");
    }
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    // get_if gives null when the key holds another type, which is how a type mix-up ends in the
    // default.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = m_Values.find(key);
    if (it != m_Values.end()) {
        if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    }
    return std::string(defaultValue);
}

// The setters all end here. The map's std::less<> lets find take the string_view directly, so a
// std::string is built only for a new key; assigning to an existing entry also switches the type
// it holds.
template <typename T> void Prefs::Set(std::string_view key, T&& value) {
    if (!IsUtf8(key)) {
        Log::Error("Preferences: refusing a key that is not UTF-8");
        return;
    }
    const auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        m_Values.emplace(std::string(key), std::forward<T>(value));
    } else {
        it->second = std::forward<T>(value);
    }
}

void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity: the library would write null, and the next Load would reject
    // that as not a number and set the whole file aside.
    if (!std::isfinite(value)) {
        Log::Error("Preferences: refusing a value for " + Quoted(key) + " that is not a finite number");
        return;
    }
    Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    // The JSON writer throws on malformed UTF-8, and WriteTemp does not catch it, so bad text has
    // to be stopped before it enters the map.
    if (!IsUtf8(value)) {
        Log::Error("Preferences: refusing a value for " + Quoted(key) + " that is not UTF-8");
        return;
    }
    Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) const {
    return m_Values.find(key) != m_Values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    const auto it = m_Values.find(key);
    if (it != m_Values.end()) m_Values.erase(it);
}

void Prefs::DeleteAll() {
    m_Values.clear();
}

bool Prefs::HasPath() {
    if (!m_Path.empty()) return true;
    if (!m_ReportedNoPath) {
        Log::Error("Preferences: no file was opened; the values are kept in memory only");
        m_ReportedNoPath = true;
    }
    return false;
}

std::string Prefs::TempPath() const {
    return m_File + ".tmp";
}

bool Prefs::Save() {
    return WriteTemp() && CommitTemp();
}

// The folder and path are checked again because either may have changed since Open. Nothing here
// touches m_File itself, so a failure at any step leaves the last save as it was.
bool Prefs::WriteTemp() {
    if (!HasPath() || !MakeFolder(m_Path) || !CheckReplaceable()) return false;
    PrefsJson doc = PrefsJson::object();
    for (const char* section : {INTS, FLOATS, STRINGS})
        doc[section] = PrefsJson::object();
    for (const auto& entry : m_Values) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The held type alone picks the section, which is what lets ReadSections restore
                // it. A new type in Value needs its own section, or it would land in STRINGS.
                const char* section = std::is_same_v<T, int> ? INTS : std::is_same_v<T, float> ? FLOATS : STRINGS;
                doc[section][entry.first] = v;
            },
            entry.second);
    }
    const std::string text = doc.dump(2) + "\n";

    const std::string temp = TempPath();
    // Made anew, never written through whatever stands at its name; readable by the player alone.
    constexpr int FLAGS = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), FLAGS, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Left by a save that was killed before its rename (a link there is removed, not followed).
        struct stat info {};
        // Only a regular file or a link is removed; a folder or device at this name stays and the
        // save fails.
        if (::lstat(temp.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) &&
            ::unlink(temp.c_str()) == 0) {
            fd = ::open(temp.c_str(), FLAGS, 0600);
        } else {
            // lstat or unlink may have changed errno; the log below should name the original
            // cause.
            errno = EEXIST;
        }
    }
    if (fd < 0) {
        Log::Error("Preferences: cannot write " + Quoted(temp) + " (" + std::strerror(errno) + ")");
        return false;
    }
    // The data must be on disk before CommitTemp renames the file, or a power loss could leave the
    // final name on an incomplete file. errno is saved at once because close can overwrite it.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int writeError = ok ? 0 : errno;
    // Some file systems report a failed write only at close, so this counts as a failure too,
    // unless an earlier error is already held.
    if (::close(fd) != 0 && ok) {
        ok = false;
        writeError = errno;
    }
    if (!ok) {
        Log::Error("Preferences: cannot write " + Quoted(temp) + " (" + std::strerror(writeError) + ")");
        ::unlink(temp.c_str());
    }
    return ok;
}

bool Prefs::CommitTemp() {
    if (!HasPath()) return false;
    // Named before the check, because CheckReplaceable may point m_File elsewhere if the link has
    // changed since WriteTemp.
    const std::string temp = TempPath();
    if (!CheckReplaceable()) {
        ::unlink(temp.c_str());
        return false;
    }
    // The temporary file stands beside its target, so both are normally on one file system, where
    // rename swaps the name in a single step: a reader sees the old file or the new one, never a
    // part.
    if (::rename(temp.c_str(), m_File.c_str()) != 0) {
        Log::Error("Preferences: cannot replace " + Quoted(m_File) + " with " + Quoted(temp) + " (" +
                   std::strerror(errno) + ")");
        return false;
    }
    // Syncing the folder is a best effort: its failure is not reported, and the save counts as
    // done.
    SyncFolder(m_File);
    return true;
}

} // namespace engine
