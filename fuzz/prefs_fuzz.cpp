// A preference file as the game opens it at start, then saved again.
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // A damaged file is moved aside; start each input from an empty folder.
    fuzz::ClearScratchFolder("prefs");
    std::string path = fuzz::WriteScratchFile("prefs/prefs.json", data, size);
    engine::Prefs prefs;
    prefs.Open(path);
    prefs.Save();
    return 0;
}
