/*
 * Holds the table of quality presets and a working copy of the chosen one, which the renderer
 * reads through Current. SetLevel replaces that copy and raises the version, even when the same
 * level is picked again; a bad index changes nothing.
 */
#include "engine/render/Quality.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Low keeps phones cool: fewer pixels, no shadows. High adds smooth edges and softer shadows.
constexpr QualitySettings LEVELS[Quality::LEVEL_COUNT] = {
    {"Low", 0.7f, 0, 1, 20.0f, 0, 2},
    {"Normal", 1.0f, 1024, 1, 25.0f, 0, 4},
    {"High", 1.0f, 2048, 4, 35.0f, 4, 8},
};
} // namespace

int Quality::s_Level = int(EQualityLevel::Normal);
QualitySettings Quality::s_Current = LEVELS[int(EQualityLevel::Normal)];
uint32_t Quality::s_Version = 1;

std::span<const QualitySettings> Quality::Levels() {
    return LEVELS;
}

std::string_view Quality::LevelName(int level) {
    return level >= 0 && level < LEVEL_COUNT ? std::string_view(LEVELS[level].Name) : std::string_view();
}

void Quality::SetLevel(int level, bool applyExpensiveChanges) {
    if (level < 0 || level >= LEVEL_COUNT) {
        Log::Error("No quality level " + std::to_string(level) + " (0 Low, 1 Normal, 2 High)");
        return;
    }
    int msaa = s_Current.Msaa;
    s_Level = level;
    s_Current = LEVELS[level];
    // Going from Low to High this way gives the 2048 px shadow map at once but keeps 0 samples, so
    // Current can differ from the table's row.
    if (!applyExpensiveChanges) s_Current.Msaa = msaa;
    ++s_Version;
}

} // namespace engine
