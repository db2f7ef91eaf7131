// A WAV sound or music asset.
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string error;
    engine::AudioClip::DecodeWav(std::string(fuzz::Text(data, size)), error);
    return 0;
}
