/*
 * Answers questions about the system through SDL, uname and /etc/os-release, and keeps two
 * switches in globals: whether the screen is held awake and whether touch controls are forced.
 * Opening an address is the guarded path: control characters, the scheme and the presence of an
 * opener are checked in that order before SDL gets the address, and each refusal logs its reason
 * and returns false.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include <sys/utsname.h>
#include <unistd.h>

namespace engine {

namespace {

bool g_KeepAwake = false;

bool IsControl(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // count as below 0x20.
    return u < 0x20 || u == 0x7F;
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool HasAllowedScheme(std::string_view url) {
    static constexpr std::array<std::string_view, 4> SCHEMES{"http://", "https://", "mailto:", "market://"};
    for (const std::string_view scheme : SCHEMES) {
        if (url.size() < scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i)
            same = Lower(url[i]) == scheme[i];
        if (same) return true;
    }
    return false;
}

// SDL hands an address to xdg-open on the desktop, started in the background, so it cannot tell when there is no
// such program: look for it first.
bool HasAddressOpener() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        // The last folder has no colon after it: substr then takes the whole rest and
        // remove_prefix below empties the view, which ends the loop. "/usr/bin:/bin" tries
        // /usr/bin/xdg-open, then /bin/xdg-open.
        size_t colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        std::string program = std::string(folder.empty() ? "." : folder) + "/xdg-open";
        if (::access(program.c_str(), X_OK) == 0) return true;
        folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
    }
    return false;
#else
    return true;
#endif
}

std::string OsReleaseName() {
    std::ifstream file("/etc/os-release");
    std::string line;
    constexpr std::string_view KEY = "PRETTY_NAME=";
    while (std::getline(file, line)) {
        if (line.compare(0, KEY.size(), KEY) != 0) continue;
        std::string value = line.substr(KEY.size());
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return value;
    }
    return {};
}

} // namespace

std::string Device::SystemLanguage() {
    std::string code = "en";
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return code;
    const char* language = locales[0].language;
    // The tests run left to right, so the third character is read only once two letters are known
    // to precede it. A three-letter code such as "fil" fails here and leaves "en".
    if (language && std::isalpha(static_cast<unsigned char>(language[0])) &&
        std::isalpha(static_cast<unsigned char>(language[1])) && language[2] == '\0') {
        code = {Lower(language[0]), Lower(language[1])};
    }
    SDL_free(locales);
    return code;
}

int Device::SystemMemoryMB() {
    return SDL_GetSystemRAM();
}

std::string Device::OperatingSystem() {
    utsname system{};
    if (::uname(&system) != 0) return "Unknown";
    std::string description = std::string(system.sysname) + " " + system.release;
    const std::string distribution = OsReleaseName();
    if (!distribution.empty()) description += " (" + distribution + ")";
    return description;
}

std::string Device::PackageIdentifier() {
    return "com.merrowby.game";
}

std::string Device::GraphicsDeviceType() {
    return "OpenGLES3";
}

int Device::ApiLevel() {
    return 0;
}

void Device::SetKeepAwake(bool keepAwake) {
    g_KeepAwake = keepAwake;
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool Device::IsKeepAwake() {
    return g_KeepAwake;
}

bool Device::OpenURL(std::string_view url) {
    for (const char c : url) {
        if (IsControl(c)) {
            Log::Error("Refusing to open an address that contains control characters");
            return false;
        }
    }
    if (!HasAllowedScheme(url)) {
        Log::Error("Refusing to open the address '" + std::string(url) +
                   "': only http, https, mailto and market addresses are opened");
        return false;
    }
    const std::string address(url);
    if (!HasAddressOpener()) {
        Log::Error("Could not open the address '" + address +
                   "': the system has no program to open addresses with (xdg-open)");
        return false;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("Could not open the address '" + address + "': " + SDL_GetError());
        return false;
    }
    return true;
}

namespace {
bool s_TouchControlsForced = false;
}

// Until SDL's video is started the answer rests on the forced flag alone, so it can change from
// false to true during startup.
bool Device::UsesTouchControls() {
    return s_TouchControlsForced || (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0);
}

void Device::SetTouchControlsForced(bool forced) {
    s_TouchControlsForced = forced;
}

} // namespace engine
