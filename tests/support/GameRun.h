#pragma once
// Runs the game binary with arguments and collects what it prints (stdout and stderr).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// The exit status, or -1 when the game did not end by itself.
inline int RunGame(const std::string& args, std::string* output = nullptr) {
    std::string command = std::string(MERROWBY_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        if (output) output->append(buffer.data(), n);
    }
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
