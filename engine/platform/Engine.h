#pragma once
// The frame loop of the game and the application around it: the window with its OpenGL ES 3.0 context (or none
// when headless), the services, quitting, and pausing while the window is out of focus.
#include <string>
#include <vector>

#include "engine/platform/Service.h"

struct SDL_Window;

namespace engine {

enum class EVideoMode {
    Window,    // a real window
    Offscreen, // a real GL context without a display (screenshots, rendering tests)
    Headless   // no window, no GL, no audio device: the same simulation
};

struct EngineOptions {
    EVideoMode video = EVideoMode::Window;
    int width = 1280; // px
    int height = 720; // px
    std::string title = "Merrowby";
};

class Engine {
public:
    static Engine& Instance();

    // Opens the window and context as asked; false (with a log line) when they cannot be made.
    bool Start(const EngineOptions& options);
    void Shutdown();
    bool IsStarted() const { return m_Started; }
    EVideoMode Video() const { return m_Options.video; }
    bool HasGL() const { return m_GLContext != nullptr; }
    SDL_Window* Window() const { return m_Window; }
    // The size of what is drawn, in pixels.
    int ScreenWidth() const { return m_Width; }
    int ScreenHeight() const { return m_Height; }
    void SetScreenSize(int width, int height);

    void AddService(Service* service);
    void RemoveService(Service* service);

    // One frame of `dt` seconds of real time.
    void Step(float dt);
    // Runs until quit, or for `frames` frames when above 0. A fixed `dt` above 0 replaces the measured frame time.
    void Run(int frames, float fixedDt);

    void Quit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }
    bool IsFocused() const { return m_Focused; }
    void SetFocused(bool focused);
    unsigned FrameNumber() const { return m_Frame; }

private:
    Engine() = default;
    void PollEvents();
    void FixedSteps();

    EngineOptions m_Options;
    bool m_Started = false;
    bool m_SDLVideo = false;
    SDL_Window* m_Window = nullptr;
    void* m_GLContext = nullptr;
    int m_Width = 1280;
    int m_Height = 720;
    std::vector<Service*> m_Services;
    float m_FixedAccumulator = 0.0f; // s of scaled time not yet stepped
    bool m_QuitRequested = false;
    bool m_Focused = true;
    unsigned m_Frame = 0;
};

} // namespace engine
