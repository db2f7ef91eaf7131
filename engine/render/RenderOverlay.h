#pragma once
// Something drawn over or inside the 3D view by another part of the game (the canvases of the GUI). The renderer
// calls every overlay it was given, lowest sort order first, each frame.
namespace engine {

class Camera;
class Canvas2D;

class IRenderOverlay {
public:
    virtual ~IRenderOverlay() = default;
    // Inside each camera's view, after the see-through objects: depth-tested against the world, not writing depth.
    // The canvas's transform is the camera's view-projection (world metres to clip space).
    virtual void DrawWorld(Canvas2D& /*canvas*/, const Camera& /*camera*/) {}
    // After the whole 3D view, at full screen resolution: the canvas's transform maps screen pixels (origin at the
    // bottom-left, y up) to the screen.
    virtual void DrawScreen(Canvas2D& /*canvas*/) {}
    // The renderer is freeing its GPU resources (its GL context goes with it): textures made for it must go now;
    // the next renderer is given fresh ones.
    virtual void ReleaseTextures() {}
};

} // namespace engine
