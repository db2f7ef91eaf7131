// A PNG picture asset (icons, textures, GUI images).
#include "engine/assets/Sprite.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string error;
    engine::Sprite::Decode(std::string(fuzz::Text(data, size)), error);
    return 0;
}
