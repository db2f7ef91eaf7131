// The fuzz build decodes pictures with its own, instrumented copy of the system's image decoder (from its
// header), so that the fuzzer sees inside it and the sanitizers check it; the game links the system library.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
