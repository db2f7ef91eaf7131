#pragma once
// A temporary folder of this test process's own: test runs side by side (on one machine, in parallel) never
// share or remove each other's files.
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path TestTemp() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("merrowby-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}
