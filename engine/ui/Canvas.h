#pragma once
// A surface the GUI is drawn on: a screen overlay above the 3D view (menus, the HUD, the loading screen, ordered by
// their sort order) or a plane in the world (bubbles above characters). Widgets are the objects below it.
#include <span>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class CanvasScaler;

enum class ERenderMode { ScreenSpaceOverlay, WorldSpace };

inline std::span<const EnumEntry> EnumTable(ERenderMode) {
    static const EnumEntry table[] = {{"ScreenSpaceOverlay", 0}, {"WorldSpace", 1}};
    return table;
}

class Canvas final : public Component {
public:
    ERenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(ERenderMode mode) { m_RenderMode = mode; }
    // Overlays with a higher sort order draw above (and take pointers before) lower ones; equal ones go by the
    // order of the hierarchy.
    int SortOrder() const { return m_SortOrder; }
    void SetSortOrder(int order) { m_SortOrder = order; }
    // A canvas inside another one is only a group of widgets of the outer one.
    bool IsRoot() const;
    // Canvas units to screen pixels: the scaler's factor for an overlay, 1 in the world.
    float ScaleFactor() const;
    // The rectangle and matrix of the canvas itself: an overlay covers the screen.
    void RootPlacement(Rect& rect, glm::mat3& matrix) const;
    // World-space canvases: canvas units to world units (the object's transform).
    glm::mat4 CanvasToWorld() const;

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ERenderMode m_RenderMode = ERenderMode::ScreenSpaceOverlay;
    int m_SortOrder = 0;
};

} // namespace engine
