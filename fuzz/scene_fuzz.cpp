// A scene file as the game loads it: parsed, its objects built with their components, template instances
// (from the game's own templates) and references, and the scene brought to life.
#include "engine/assets/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    fuzz::WriteScratchFile("scene/scenes/Fuzz.json", data, size);
    engine::Assets::Clear();
    engine::Assets::SetRoots({fuzz::ScratchFolder() + "/scene", MERROWBY_ASSETS_DIR});
    engine::SceneManager::LoadScene("Fuzz");
    engine::World::Instance().Reset();
    return 0;
}
