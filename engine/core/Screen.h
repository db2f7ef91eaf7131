#pragma once
// What the game draws into and how the application stands: the drawn size in pixels, the kind of video, the
// window and its GL context when there are, and whether the game has the focus. The frame loop keeps it current.
struct SDL_Window;

namespace engine {

enum class EVideoMode {
    Window,    // a real window
    Offscreen, // a real GL context without a display (screenshots, rendering tests)
    Headless   // no window, no GL, no audio device: the same simulation
};

class Screen {
public:
    static int Width() { return s_Width; }   // px, >= 1
    static int Height() { return s_Height; } // px, >= 1
    static void SetSize(int width, int height);
    static EVideoMode Video() { return s_Video; }
    static SDL_Window* Window() { return s_Window; }
    static bool HasGL() { return s_HasGL; }
    static void SetVideo(EVideoMode video, SDL_Window* window, bool hasGL);

    static bool IsFocused() { return s_Focused; }
    // Tells every service when it changes: the window's focus events, and replays or tests on their own.
    static void SetFocused(bool focused);

private:
    static inline int s_Width = 1280;
    static inline int s_Height = 720;
    static inline EVideoMode s_Video = EVideoMode::Headless;
    static inline SDL_Window* s_Window = nullptr;
    static inline bool s_HasGL = false;
    static inline bool s_Focused = true;
};

} // namespace engine
