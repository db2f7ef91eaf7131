/*
 * Updates the shared display state and passes real focus changes on to the services.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/Service.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    s_Width = std::max(1, width);
    s_Height = std::max(1, height);
}

void Screen::SetVideo(EVideoMode video, SDL_Window* window, bool hasGL) {
    s_Video = video;
    s_Window = window;
    s_HasGL = hasGL;
}

void Screen::SetFocused(bool focused) {
    if (s_Focused == focused) return;
    s_Focused = focused;
    // The new state is already stored, so a service calling IsFocused here sees it.
    Service::ForEach([&](Service& s) { s.OnFocusChanged(focused); });
}

} // namespace engine
