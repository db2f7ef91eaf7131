#pragma once
// What the fuzz targets share: the parsers log a line for each damaged input, which is the point, so the log is
// muted; parsers that only read files get them in a private folder under /tmp, never anywhere else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Mutes the log for the rest of the run (cheap to call for every input).
void QuietLog();
// /tmp/merrowby-fuzz-<pid>, made on first use and removed at exit.
const std::string& ScratchFolder();
// Writes the bytes to `relative` inside the scratch folder (making its folders) and returns the full path.
std::string WriteScratchFile(std::string_view relative, const uint8_t* data, size_t size);
// Empties a folder inside the scratch folder (files a parser left, such as a damaged file moved aside).
void ClearScratchFolder(std::string_view relative);

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
