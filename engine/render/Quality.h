#pragma once
// The graphics quality levels the player picks in the options (index 0 Low, 1 Normal, 2 High): resolution scale,
// shadows, anti-aliasing and the number of lamps that light a pixel. The level can change at any time, also
// without a GL context (the options view and its tests run headless); the renderer applies it on its next frame.
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

enum class EQualityLevel { Low = 0, Normal = 1, High = 2 };

struct QualitySettings {
    const char* Name = "";
    float ResolutionScale = 1.0f; // of the screen's pixels the 3D view is drawn at, 0.25..1
    int ShadowMapSize = 0;        // px of the sun's shadow map; 0: no shadows
    int ShadowTaps = 1;           // filtered samples per pixel: 1 or 4
    float ShadowDistance = 25.0f; // m in front of the camera that the shadow map covers
    int Msaa = 0;                 // samples per pixel of the 3D view: 0 (off) or 4
    int MaxPointLights = 4;       // 0..8 lamps nearest to the camera
};

class Quality {
public:
    static constexpr int LEVEL_COUNT = 3;
    static int Level() { return s_Level; }
    static std::string_view LevelName(int level); // "" outside 0..2
    // Switches to a level (0..2; others are refused with a log line). Without `applyExpensiveChanges` the
    // anti-aliasing stays as it was until a later switch applies it.
    static void SetLevel(int level, bool applyExpensiveChanges = true);
    // The settings in force now.
    static const QualitySettings& Current() { return s_Current; }
    static std::span<const QualitySettings> Levels();
    // Grows on every change, so the renderer can rebuild what depends on the level.
    static uint32_t Version() { return s_Version; }

private:
    static int s_Level;
    static QualitySettings s_Current;
    static uint32_t s_Version;
};

} // namespace engine
