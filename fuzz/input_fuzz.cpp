// An input file (--input, demos, recordings).
#include "engine/input/InputScript.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    engine::InputScript::Parse(fuzz::Text(data, size), "Fuzz.input");
    return 0;
}
