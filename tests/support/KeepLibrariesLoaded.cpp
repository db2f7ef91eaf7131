// Sanitizer builds only: libraries that the graphics and sound drivers load are never unloaded. The leak checker
// runs at exit, after the drivers have been unloaded, and memory that they still held in their own globals would
// look leaked.
extern "C" int dlclose(void*) {
    return 0;
}
