#pragma once
// Draws the level every frame: for each enabled camera (by depth) the sun's shadow map, the solid world in
// instanced batches, then see-through objects, billboards and particles from far to near, the world-space
// overlays and the debug lines; then the screen overlays (the GUI's canvases) over the whole view. Quality
// levels change the resolution scale, shadows and anti-aliasing on the next frame.
//
// The renderer exists only with a GL context: `Install` makes it after the engine has started with a window or
// offscreen, and gives none headless, where nothing touches GL. Components (cameras, lights, renderers,
// billboards, particle systems) work the same either way; only the drawing is missing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace engine {

class IRenderOverlay;
class Sprite;
class Texture;

// What the last frame cost.
struct RenderStats {
    int DrawCalls = 0; // every glDraw* of the frame, shadows and overlays included
    int ShadowDrawCalls = 0;
    int OverlayDrawCalls = 0;
    int Triangles = 0; // in the 3D passes
    int Objects = 0;   // mesh renderers drawn (after culling), summed over cameras
    int ShadowCasters = 0;
    int Particles = 0;
    int Cameras = 0;
    int GLErrors = 0; // GL errors found at the end of the frame (the first is logged)
};

class Renderer : public Service {
public:
    // The renderer, or none without a GL context.
    static Renderer* Instance();
    // Makes the renderer when the engine has a GL context and adds it to the frame loop; none (and no GL call)
    // otherwise. Calling it again returns the same renderer.
    static Renderer* Install();
    // Frees every GPU resource and leaves the frame loop; call before the engine shuts down.
    static void Uninstall();

    // Overlays are drawn lowest sort order first; an overlay added twice keeps its first place.
    void AddOverlay(IRenderOverlay* overlay, int sortOrder = 0);
    void RemoveOverlay(IRenderOverlay* overlay);

    // The GPU copy of a sprite, uploaded on first use and kept; none for no sprite.
    const Texture* TextureFor(const Sprite* sprite);

    // Writes the screen as a PNG after drawing frame `frame` (the engine's frame number, 1 is the first; 0: the
    // next frame drawn). One log line names the file, or says why it could not be written.
    void RequestScreenshot(const std::string& path, unsigned frame = 0);
    bool ScreenshotPending() const;
    bool ScreenshotFailed() const;
    // The pixels of the frame just drawn (RGBA, top row first). Offscreen they stay readable after `Step`.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

    // While a view covers the whole screen (the loading screen), the cameras' views behind it are not drawn: only
    // the screen overlays are.
    void SetViewCovered(bool covered);

    // The glow that highlighted renderers pulse with.
    void SetHighlightColor(const Color& color);
    // Replaces the program for lit surfaces (tools, tests). False, with one log line, when it does not compile:
    // surfaces are then drawn magenta until a program that compiles is given. `RestoreLitShader` puts the
    // built-in one back.
    bool SetLitShader(const std::string& vertexSource, const std::string& fragmentSource);
    void RestoreLitShader();

    const RenderStats& Stats() const;
    // Every draw call of the last frame: the 3D view (shadows included) and the overlays, the GUI's canvases too.
    int DrawCallsLastFrame() const;

    void Render() override;
    void EndFrame() override;
    int Order() const override { return 1000; } // after every other service has had its say

    ~Renderer() override;

private:
    Renderer();
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace engine
