/*
 * Turns asset paths into files and keeps what was loaded in one store, created on first use by
 * S(). Load in the header asks Find first, and on a miss checks the path, has the type's LoadAsset
 * read the file through ReadFile, and hands the result to Store, failures included. ReadFile goes
 * by way of IsValidPath and Resolve, so a path is checked before it touches the disk. Pointers
 * given out stay good until ReleaseUnused drops a transient asset or Clear drops everything.
 */
#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Store_ {
    std::vector<std::string> Roots{MERROWBY_ASSETS_DIR, MERROWBY_BUILD_ASSETS_DIR};
    // The type is part of the key, so one file loaded as two types has two entries. A null value
    // marks a load that failed.
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>, std::less<>> Typed;
    std::set<std::string, std::less<>> Reported; // paths already logged as missing
};
Store_& S() {
    static Store_ s;
    return s;
}
void ReportOnce(std::string_view path, const std::string& line) {
    // insert tells whether the path is new. The path alone is the key, so a later failure of
    // another kind on the same path stays silent until Clear.
    if (S().Reported.insert(std::string(path)).second) Log::Error(line);
}
} // namespace

void Assets::SetRoots(std::vector<std::string> roots) {
    S().Roots = std::move(roots);
}
const std::vector<std::string>& Assets::Roots() {
    return S().Roots;
}

bool Assets::IsValidPath(std::string_view path, std::string* reason) {
    auto refuse = [reason](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (path.empty()) return refuse("the path is empty");
    if (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':')) {
        return refuse("absolute paths are not allowed");
    }
    if (path.find('\0') != std::string_view::npos) return refuse("the path holds a NUL character");
    // Whole parts are compared: "a/../b" is refused, while "a..b.png" passes.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") return refuse("\"..\" is not allowed");
    }
    if (path.find('\\') != std::string_view::npos) return refuse("backslashes are not allowed");
    return true;
}

void Assets::ReportRefused(std::string_view path) {
    std::string reason;
    IsValidPath(path, &reason);
    ReportOnce(path, "Refused asset path \"" + std::string(path) + "\": " + reason);
}

std::string Assets::Resolve(std::string_view path) {
    if (!IsValidPath(path)) return {};
    // The first root that holds the file wins. With the error code, a root that cannot be examined
    // counts as not having it instead of throwing.
    for (const std::string& root : S().Roots) {
        std::filesystem::path full = std::filesystem::path(root) / std::filesystem::path(path);
        std::error_code ec;
        if (std::filesystem::is_regular_file(full, ec)) return full.string();
    }
    return {};
}

bool Assets::Exists(std::string_view path) {
    return !Resolve(path).empty();
}

bool Assets::ReadFile(std::string_view path, std::string& out) {
    if (!IsValidPath(path)) {
        ReportRefused(path);
        return false;
    }
    std::string full = Resolve(path);
    if (full.empty()) {
        ReportOnce(path, "Missing asset \"" + std::string(path) + "\"");
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that could not be opened ends here. An empty one passes and gives an empty string.
    if (!in.good() && !in.eof()) {
        ReportOnce(path, "Cannot read asset \"" + std::string(path) + "\"");
        return false;
    }
    out = bytes.str();
    return true;
}

std::unique_ptr<TextAsset> TextAsset::LoadAsset(const std::string& path) {
    auto asset = std::make_unique<TextAsset>();
    if (!Assets::ReadFile(path, asset->Text)) return nullptr;
    // Text shorter than three bytes compares as different and is left alone.
    if (asset->Text.compare(0, 3, "\xEF\xBB\xBF") == 0) asset->Text.erase(0, 3);
    return asset;
}

const std::string* Assets::LoadText(std::string_view path) {
    const TextAsset* asset = Load<TextAsset>(path);
    return asset ? &asset->Text : nullptr;
}

bool Assets::Find(std::type_index type, std::string_view path, const Asset*& asset) {
    auto it = S().Typed.find(std::make_pair(type, std::string(path)));
    if (it == S().Typed.end()) return false;
    asset = it->second.get();
    return true;
}

const Asset* Assets::Store(std::type_index type, std::string_view path, std::unique_ptr<Asset> asset) {
    // A failed load is remembered as none, so it is neither retried nor logged again.
    if (asset) asset->m_Path = std::string(path);
    auto& slot = S().Typed[std::make_pair(type, std::string(path))];
    slot = std::move(asset);
    return slot.get();
}

void Assets::ReleaseUnused() {
    for (auto it = S().Typed.begin(); it != S().Typed.end();) {
        // Null entries stay, so failed loads remain remembered. erase gives the next entry, as the
        // erased iterator can no longer be advanced.
        it = it->second && it->second->IsTransient() ? S().Typed.erase(it) : std::next(it);
    }
}

void Assets::Clear() {
    S().Typed.clear();
    S().Reported.clear();
}

} // namespace engine
