#pragma once
// What the game asks of the phone (or desktop) it runs on: language, memory, system description, staying awake, and
// handing an address to the system's browser or store.
#include <string>
#include <string_view>

namespace engine {

namespace Device {
// Two-letter lower-case code of the player's first preferred language ("pt", "ru"); "en" when unknown.
std::string SystemLanguage();
// Megabytes of system memory.
int SystemMemoryMB();
// For example "Linux 6.1.0 (Debian GNU/Linux 12)".
std::string OperatingSystem();
std::string PackageIdentifier();
std::string GraphicsDeviceType();
// The mobile platform's API level; 0 on the desktop.
int ApiLevel();

// Keeps the screen from dimming while the game runs.
void SetKeepAwake(bool keepAwake);
bool IsKeepAwake();

// Whether the player steers with touches: on a touch screen, or when asked for (--touch on the desktop).
bool UsesTouchControls();
void SetTouchControlsForced(bool forced);

// Hands the address to the system (never to a shell). Only http://, https://, mailto: and market:// addresses without
// control characters are passed on; anything else is refused with a log line. True when the system accepted it.
bool OpenURL(std::string_view url);
} // namespace Device

} // namespace engine
