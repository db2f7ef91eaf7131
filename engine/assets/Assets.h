#pragma once
// The asset store: everything the game loads by a path relative to assets/ (never absolute, never with ".."),
// loaded once and cached for the whole run. A missing or broken asset gives none and one log line.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Asset {
public:
    Asset() : m_Serial(++s_LastSerial) {}
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;
    const std::string& Path() const { return m_Path; }
    // Unique for the whole run, never reused: GPU caches key on it, so a freed asset can never be mistaken for a
    // new one that happens to get the same address.
    uint64_t Serial() const { return m_Serial; }
    // Transient assets (scene files) are only needed while loading; the store frees them between scenes.
    virtual bool IsTransient() const { return false; }

private:
    friend class Assets;
    std::string m_Path;
    uint64_t m_Serial;
    static inline std::atomic<uint64_t> s_LastSerial{0}; // assets may be made on the loading worker
};

// A text file (UTF-8, byte-order mark stripped).
class TextAsset : public Asset {
public:
    std::string Text;
    static std::unique_ptr<TextAsset> LoadAsset(const std::string& path);
};

class Assets {
public:
    // Folders searched in order (the source assets, then the build's own, such as the copied fonts).
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();
    // Whether a path may be loaded; `reason` says why not.
    static bool IsValidPath(std::string_view path, std::string* reason = nullptr);
    // The file a path stands for, or "" when it is refused or missing.
    static std::string Resolve(std::string_view path);
    static bool Exists(std::string_view path);
    // Raw bytes; false (and one log line per path) when refused or missing.
    static bool ReadFile(std::string_view path, std::string& out);
    // Text with the UTF-8 byte-order mark stripped; none when missing.
    static const std::string* LoadText(std::string_view path);

    // A typed asset, made by `static std::unique_ptr<T> T::LoadAsset(const std::string& path)` on first use.
    template <class T> static const T* Load(std::string_view path) {
        const Asset* cached = nullptr;
        if (Find(typeid(T), path, cached)) return static_cast<const T*>(cached);
        if (!IsValidPath(path)) {
            ReportRefused(path);
            return nullptr;
        }
        std::unique_ptr<T> asset = T::LoadAsset(std::string(path));
        return static_cast<const T*>(Store(typeid(T), path, std::move(asset)));
    }
    // Frees the transient assets that nothing can still use; every other asset lives for the run.
    static void ReleaseUnused();
    // Forgets everything (tests).
    static void Clear();

private:
    // Whether the path was loaded before (`asset` is none when that load failed).
    static bool Find(std::type_index type, std::string_view path, const Asset*& asset);
    static const Asset* Store(std::type_index type, std::string_view path, std::unique_ptr<Asset> asset);
    static void ReportRefused(std::string_view path);
};

} // namespace engine
