#pragma once
// What the game asks about the device it runs on; phones with little memory get lighter settings.
class SystemUtils {
public:
    static constexpr int LOW_MEMORY_MB = 2000; // below this a device counts as a low-memory one

    static bool IsLowMemoryDevice();
    static bool IsLowMemory(int systemMemoryMB) { return systemMemoryMB < LOW_MEMORY_MB; }
};
