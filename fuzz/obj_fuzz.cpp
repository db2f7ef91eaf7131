// A Wavefront OBJ model asset.
#include "engine/render/Mesh.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    engine::Mesh::ParseObj(fuzz::Text(data, size), "meshes/Fuzz.obj");
    return 0;
}
