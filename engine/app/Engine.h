#pragma once
// The frame loop of the game and the application around it: the window with its OpenGL ES 3.0 context (or none
// when headless), the services' hooks in their order, quitting, and pausing while the window is out of focus.
// It stands above every service: they reach the screen and each other through engine/core, never through it.
#include <string>

#include "engine/core/Screen.h"

namespace engine {

struct EngineOptions {
    EVideoMode Video = EVideoMode::Window;
    int Width = 1280; // px
    int Height = 720; // px
    std::string Title = "Merrowby";
};

class Engine {
public:
    static Engine& Instance();

    // Opens the window and context as asked; false (with a log line) when they cannot be made.
    bool Start(const EngineOptions& options);
    void Shutdown();
    bool IsStarted() const { return m_Started; }

    // One frame of `dt` seconds of real time.
    void Step(float dt);
    // Runs until quit, or for `frames` frames when above 0. A fixed `dt` above 0 replaces the measured frame time.
    // A window's frames are paced by the display's vertical sync, or by sleeping when the display gives none.
    void Run(int frames, float fixedDt);

    void Quit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

private:
    Engine() = default;
    void PollEvents();
    void UpdateDrawableSize();
    void FixedSteps();
    void PaceOffscreenFrame();

    EngineOptions m_Options;
    bool m_Started = false;
    bool m_SDLVideo = false;
    SDL_Window* m_Window = nullptr;
    void* m_GLContext = nullptr;
    void* m_PreviousFrame = nullptr; // offscreen: the fence after the last frame's drawing
    bool m_VSync = false;            // the display paces the window's frames
    int m_RefreshRate = 0;           // Hz of the window's display; 0: unknown
    float m_FixedAccumulator = 0.0f; // s of scaled time not yet stepped
    bool m_QuitRequested = false;
};

} // namespace engine
