#pragma once
// The GUI in the frame loop: after the input of a frame it turns touches and the mouse into widget events; it moves
// tweens and colour fades on with the animators; and before the renderer draws it lays every canvas out (anchors,
// layout groups) and builds their triangles, which the renderer draws as one of its overlays: world-space canvases
// inside each camera's view, then the screen canvases by sort order over the whole 3D view. Without a renderer
// (headless) the layout, the hit tests, the events and the tweens still run; only the drawing is skipped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/core/Service.h"
#include "engine/input/InputScript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class TweenBase;
class UIOverlay;

class UISystem : public Service, public IWidgetLocator {
public:
    // The one GUI service; it joins the frame loop on first use.
    static UISystem& Instance();
    ~UISystem() override;

    EventSystem& Events() { return m_Events; }

    // Lays every canvas out now, as the frame does before drawing (positions read afterwards are current).
    void Layout();
    // Lays out and builds the frame's triangles (what Render draws); tests and benchmarks call it headless.
    void BuildFrame();
    const UIMesh& Mesh() const { return m_Mesh; }
    // Canvases of the last layout in drawing order.
    const std::vector<Canvas*>& DrawnCanvases() const { return m_Order; }

    // The topmost widget at a screen point (px, y up) that blocks raycasts, as the last layout placed it; none
    // when the point is over no widget. World-space canvases take part once a world view is set.
    SceneObject* Raycast(Vector2 screenPoint, Graphic** graphic = nullptr);
    // The camera's view-projection for world-space canvases (the renderer sets it each frame).
    void SetWorldView(const glm::mat4& viewProjection);
    void ClearWorldView() { m_HasWorldView = false; }
    // A canvas-space point of a world-space canvas on the screen; false behind the camera or without a view.
    bool WorldCanvasToScreen(const Canvas& canvas, Vector2 canvasPoint, Vector2& screen) const;
    // The screen point at the middle of a widget found by its object path ("Canvas/Menu/ButtonStart"); false with
    // the reason when there is no such active widget.
    bool FindWidgetPoint(std::string_view path, Vector2& point, std::string& why) override;
    // The first navigable widget of the topmost canvas that has one a pointer can reach, in hierarchy order
    // (keyboard and gamepad start there); with `within`, only among that object's own widgets.
    Selectable* FirstSelectable(const SceneObject* within = nullptr);
    // Whether a pointer at the middle of the widget would reach it, or one of its children: nothing that blocks
    // raycasts lies over it (a dialog's shade over the menu). Keyboard and gamepad keep to what the mouse can reach.
    bool IsReachable(const SceneObject& widget);

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddTween(TweenBase* tween);
    void RemoveTween(TweenBase* tween);
    void AddFade(Graphic* graphic);
    void RemoveFade(Graphic* graphic);
    // Widgets appeared, went away or stopped blocking: the hit tests need a fresh layout before the next events.
    void MarkDirty() { m_Dirty = true; }

    void BeginFrame() override;
    void Animate(float dt) override;
    // Builds the frame and hands it to the renderer, which draws it over the 3D view later in the frame.
    void Render() override;
    int Order() const override { return 100; }

private:
    struct Hit {
        engine::Graphic* Graphic;
        SceneObject* Object;
        glm::mat3 Inverse; // canvas space to own units
        engine::Rect Rect;
    };
    struct CanvasFrame {
        engine::Canvas* Canvas = nullptr;
        bool World = false;
        glm::mat4 ToWorld{1.0f};
        size_t FirstHit = 0, HitCount = 0;
        size_t FirstNavigable = 0, NavigableCount = 0;
    };
    struct WalkState;

    UISystem();
    void Walk(SceneObject& object, const WalkState& parent, CanvasFrame& frame, bool geometry);
    void Pass(bool geometry);
    void SortCanvases();
    static void ObjectDestroyed(SceneObject& object);

    EventSystem m_Events;
    std::vector<Canvas*> m_Canvases; // enabled root and nested canvases
    std::vector<Canvas*> m_Order;    // root canvases in drawing order
    std::vector<CanvasFrame> m_Frames;
    std::vector<Hit> m_Hits;
    std::vector<Selectable*> m_Navigable; // navigable widgets of the last layout, canvas by canvas
    std::vector<TweenBase*> m_Tweens;
    std::vector<Graphic*> m_Fades;
    UIMesh m_Mesh;
    std::vector<UICanvasDraw> m_DrawCanvases;
    std::unique_ptr<UIOverlay> m_Overlay;
    glm::mat4 m_WorldView{1.0f};
    bool m_HasWorldView = false;
    bool m_Dirty = true;
};

} // namespace engine
