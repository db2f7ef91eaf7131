#include "engine/app/Engine.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
constexpr int MAX_FIXED_STEPS = 5; // per frame; a longer hitch drops simulated time rather than spiralling
// A display that takes the swap interval but returns from every swap at once (a virtual one) does not pace:
// this many such frames in a row and the game keeps its own pace.
constexpr int UNPACED_FRAMES = 30;
constexpr GLuint64 OFFSCREEN_FRAME_WAIT_NS = 10'000'000'000ull; // longest wait for an offscreen frame to be drawn

// The draw calls of the frame just drawn, the GUI's included; none headless.
int FrameDrawCalls() {
    Renderer* renderer = Renderer::Instance();
    return renderer ? renderer->DrawCallsLastFrame() : 0;
}
} // namespace

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

bool Engine::Start(const EngineOptions& options) {
    m_Options = options;
    Screen::SetSize(options.Width, options.Height);
    Screen::SetVideo(options.Video, nullptr, false);
    Screen::Screen::SetFocused(true);
    m_QuitRequested = false;
    m_PreviousFrame = nullptr; // a fence of an earlier context means nothing to a new one
    if (options.Video == EVideoMode::Headless) {
        m_Started = true;
        return true;
    }
    // Without an explicit driver SDL falls back on its own and complains about the missing runtime folder.
    if (options.Video == EVideoMode::Offscreen) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    } else if (!std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", std::getenv("WAYLAND_DISPLAY") && !std::getenv("DISPLAY") ? "wayland" : "x11", 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return false;
    }
    m_SDLVideo = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Video == EVideoMode::Window) flags |= SDL_WINDOW_RESIZABLE;
    m_Window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                options.Height, flags);
    if (!m_Window) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        Shutdown();
        return false;
    }
    m_GLContext = SDL_GL_CreateContext(m_Window);
    if (!m_GLContext) {
        Log::Error(std::string("Cannot make an OpenGL ES 3.0 context: ") + SDL_GetError());
        Shutdown();
        return false;
    }
    // A window is paced by the display's vertical sync where it has one; offscreen frames run as fast as they can.
    m_VSync = options.Video == EVideoMode::Window && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    if (options.Video != EVideoMode::Window) SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode;
    m_RefreshRate =
        SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(m_Window)), &mode) == 0 ? mode.refresh_rate : 0;
    UpdateDrawableSize();
    Screen::SetVideo(options.Video, m_Window, true);
    m_Started = true;
    return true;
}

void Engine::Shutdown() {
    if (m_PreviousFrame) glDeleteSync(static_cast<GLsync>(m_PreviousFrame));
    m_PreviousFrame = nullptr;
    if (m_GLContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_GLContext));
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (m_SDLVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    m_GLContext = nullptr;
    m_Window = nullptr;
    m_SDLVideo = false;
    m_Started = false;
    Screen::SetVideo(m_Options.Video, nullptr, false);
}

void Engine::UpdateDrawableSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_Window, &width, &height);
    Screen::SetSize(width, height);
}

void Engine::PollEvents() {
    if (!m_SDLVideo) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) m_QuitRequested = true;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Screen::SetFocused(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Screen::SetFocused(true);
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && m_Window) {
                UpdateDrawableSize();
            }
        }
        if (event.type == SDL_APP_WILLENTERBACKGROUND) Screen::SetFocused(false);
        if (event.type == SDL_APP_DIDENTERFOREGROUND) Screen::SetFocused(true);
        Service::ForEach([&](Service& s) { s.OnEvent(event); });
    }
}

void Engine::FixedSteps() {
    m_FixedAccumulator += Time::DeltaTime();
    int steps = 0;
    while (m_FixedAccumulator + 1e-6f >= Time::FIXED_STEP && steps < MAX_FIXED_STEPS) {
        m_FixedAccumulator -= Time::FIXED_STEP;
        ++steps;
        Service::ForEach([&](Service& s) { s.FixedStep(Time::FIXED_STEP); });
        Frame::RunFixedUpdates();
        Service::ForEach([&](Service& s) { s.AfterFixedUpdates(); });
    }
    if (steps == MAX_FIXED_STEPS) m_FixedAccumulator = std::min(m_FixedAccumulator, Time::FIXED_STEP);
}

void Engine::Step(float dt) {
    FrameStats::BeginFrame();
    PollEvents();
    Time::BeginFrame(dt);
    Service::ForEach([&](Service& s) { s.BeginFrame(); });
    FixedSteps();
    SceneManager::Update();
    Frame::RunStarts();
    Frame::RunUpdates();
    TaskScheduler::Resume(Time::DeltaTime(), Time::UnscaledDeltaTime());
    // Animators see what this frame's updates set (a bump that lasts one frame) and have posed the objects
    // before the late updates follow them (cameras, bubbles facing the camera).
    Service::ForEach([&](Service& s) { s.Animate(Time::DeltaTime()); });
    Frame::RunLateUpdates();
    Service::ForEach([&](Service& s) { s.UpdateAudio(); });
    FrameStats::BeginDrawing();
    if (m_GLContext) {
        // Until something draws, the frame is a plain clear.
        glViewport(0, 0, Screen::Width(), Screen::Height());
        glClearColor(0.05f, 0.07f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    Service::ForEach([&](Service& s) { s.Render(); });
    Service::ForEach([&](Service& s) { s.EndFrame(); });
    if (m_GLContext && m_Options.Video != EVideoMode::Window) PaceOffscreenFrame();
    FrameStats::EndDrawing();
    World::Instance().FlushDestroyed();
    FrameStats::EndFrame(FrameDrawCalls());
    if (m_Window && m_Options.Video == EVideoMode::Window) SDL_GL_SwapWindow(m_Window);
}

void Engine::PaceOffscreenFrame() {
    // Nothing presents an offscreen frame, so nothing waits for the driver to draw it: the game would queue
    // frame after frame, with every buffer they stream, faster than a software driver draws them. Like a swap,
    // hand this frame over and let the one before it finish first.
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (m_PreviousFrame) {
        GLsync previous = static_cast<GLsync>(m_PreviousFrame);
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, OFFSCREEN_FRAME_WAIT_NS);
        glDeleteSync(previous);
    }
    m_PreviousFrame = drawn;
}

void Engine::Run(int frames, float fixedDt) {
    Time::SetFrameTimeFixed(fixedDt > 0.0f);
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    int unpaced = 0;
    for (int frame = 0; !m_QuitRequested && (frames <= 0 || frame < frames);) {
        Clock::time_point now = Clock::now();
        float measured = std::chrono::duration<float>(now - last).count();
        if (!Screen::IsFocused() && m_Options.Video == EVideoMode::Window) {
            // The game stands still while it is in the background.
            PollEvents();
            SDL_Delay(50);
            FrameStats::Interrupt();
            last = Clock::now();
            continue;
        }
        last = now;
        Step(fixedDt > 0.0f ? fixedDt : measured);
        ++frame;
        if (m_Options.Video != EVideoMode::Window) continue;
        Clock::time_point done = Clock::now();
        if (m_VSync) {
            bool swappedAtOnce = m_RefreshRate > 0 && (done - now) * m_RefreshRate * 2 < std::chrono::seconds(1);
            unpaced = swappedAtOnce ? unpaced + 1 : 0;
            if (unpaced < UNPACED_FRAMES) continue;
            m_VSync = false;
            Log::Info("The display does not pace the frames; the game keeps its own pace");
        }
        // Without vertical sync the game keeps to its target frame rate by sleeping to the frame's deadline.
        int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        std::this_thread::sleep_until(
            now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
    }
}

} // namespace engine
