/*
 * Keeps one scratch folder per process in a function-local static: the first call that needs the
 * path creates it, normal exit removes it, and the write and clear helpers both resolve their
 * relative paths against it.
 */
#include "fuzz/FuzzInput.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {
struct Scratch {
    std::string path = "/tmp/merrowby-fuzz-" + std::to_string(getpid());
    Scratch() { fs::create_directories(path); }
    ~Scratch() {
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the process.
        std::error_code error;
        fs::remove_all(path, error);
    }
};
Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}
} // namespace

void QuietLog() {
    static bool muted = false;
    if (muted) return;
    engine::Log::SetListener([](engine::ELogLevel, std::string_view) {}, true);
    muted = true;
}

const std::string& ScratchFolder() {
    return TheScratch().path;
}

std::string WriteScratchFile(std::string_view relative, const uint8_t* data, size_t size) {
    fs::path path = fs::path(ScratchFolder()) / relative;
    fs::create_directories(path.parent_path());
    // Truncating drops the tail of a longer input written earlier under the same name.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path.string();
}

void ClearScratchFolder(std::string_view relative) {
    std::error_code error;
    fs::remove_all(fs::path(ScratchFolder()) / relative, error);
}

} // namespace fuzz
