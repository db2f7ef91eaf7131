#pragma once
// The phone platform's API level, asked once per run: from the platform itself, else read from the operating
// system's description ("Android OS 13 / API-33 (...)"), else 0.
#include <string_view>

class AndroidUtils {
public:
    static int GetAPILevel();
    // The three characters after the description's first "-" as a whole number (spaces around it allowed); 0 when
    // there are no such characters or they are not a number.
    static int ParseAPILevel(std::string_view operatingSystem);

private:
    static inline int s_APILevel = -1; // -1: not asked yet
};
