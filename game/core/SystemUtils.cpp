/*
 * Compares the device's memory with the limit; exactly 2000 MB is not low.
 */
#include "core/SystemUtils.h"

#include "engine/platform/Device.h"

bool SystemUtils::IsLowMemoryDevice() {
    return IsLowMemory(engine::Device::SystemMemoryMB());
}
