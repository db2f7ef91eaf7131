// A template file as the game loads it: read through the asset store and instantiated into a scene that is not
// live, with the game's own templates for the ones it contains.
#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    fuzz::WriteScratchFile("template/templates/Fuzz.json", data, size);
    engine::Assets::Clear();
    engine::Assets::SetRoots({fuzz::ScratchFolder() + "/template", MERROWBY_ASSETS_DIR});
    if (const engine::Template* tmpl = engine::Assets::Load<engine::Template>("templates/Fuzz.json")) {
        std::unique_ptr<engine::Scene> scene = engine::World::Instance().NewScene("Fuzz");
        tmpl->Instantiate(nullptr, scene.get());
    }
    return 0;
}
