// A settings file of data records, with everything its records name outside themselves collected.
#include "core/SettingsAsset.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    SettingsReferences references;
    SettingsAsset::Parse(fuzz::Text(data, size), "Settings/Settings_Fuzz.json", &references);
    return 0;
}
