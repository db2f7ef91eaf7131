/*
 * Gives a canvas its rectangle and matrix, from the screen for an overlay and from its own
 * transforms in the world, and keeps it registered with the UI system while enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Screen.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace engine {

REGISTER_COMPONENT(Canvas);

bool Canvas::IsRoot() const {
    for (const SceneObject* o = GetObject()->Parent(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

float Canvas::ScaleFactor() const {
    if (m_RenderMode != ERenderMode::ScreenSpaceOverlay) return 1.0f;
    const CanvasScaler* scaler = GetObject()->GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor() : 1.0f;
}

void Canvas::RootPlacement(Rect& rect, glm::mat3& matrix) const {
    matrix = glm::mat3(1.0f);
    if (m_RenderMode == ERenderMode::ScreenSpaceOverlay) {
        // The rectangle is in canvas units, centred on the origin; the matrix scales it and moves
        // the origin to the screen's centre. For 1920 x 1080 at factor 2, the width is 960, and x
        // from -480 to 480 maps to pixels 0 to 1920.
        float s = ScaleFactor();
        Vector2 screen{float(Screen::Width()), float(Screen::Height())};
        Vector2 size = screen / s;
        rect = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        matrix[0][0] = s;
        matrix[1][1] = s;
        matrix[2] = glm::vec3(screen * 0.5f, 1.0f);
        return;
    }
    const RectTransform* rt = GetObject()->GetComponent<RectTransform>();
    Vector2 size = rt ? rt->SizeDelta() : Vector2(100.0f);
    Vector2 pivot = rt ? rt->Pivot() : Vector2(0.5f);
    // Puts the pivot at the origin: width 100 with pivot 0.5 spans -50 to 50. The matrix stays
    // identity, as CanvasToWorld supplies the placement.
    rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::mat4 Canvas::CanvasToWorld() const {
    return GetObject()->GetTransform().LocalToWorld();
}

void Canvas::Fields(FieldVisitor& v) {
    Field(v, "RenderMode", m_RenderMode);
    Field(v, "SortOrder", m_SortOrder);
}

void Canvas::OnAwake() {
    RectTransform::Require(*this);
}
void Canvas::OnEnable() {
    UISystem::Instance().AddCanvas(this);
}
void Canvas::OnDisable() {
    UISystem::Instance().RemoveCanvas(this);
}

} // namespace engine
