#pragma once
// The base of the widgets the player operates (buttons, toggles, sliders): interactable or not (its own switch and
// the canvas groups above it), a look for each state (tinting its target picture or swapping its sprite), and
// keyboard and gamepad navigation to its neighbours on the screen.
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class Image;
class Sprite;

enum class ETransition { None, ColorTint, SpriteSwap };
enum class ENavigation { None, Automatic };

inline std::span<const EnumEntry> EnumTable(ETransition) {
    static const EnumEntry table[] = {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}};
    return table;
}
inline std::span<const EnumEntry> EnumTable(ENavigation) {
    static const EnumEntry table[] = {{"None", 0}, {"Automatic", 1}};
    return table;
}

// The tint of each state, multiplied into the target picture's colour.
struct ColorBlock {
    Color Normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color Selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1.0f; // 1..5
    float FadeDuration = 0.1f;    // s, unscaled
    void Fields(FieldVisitor& v);
};

// The ring drawn around a widget while it has the focus or the pointer is over it, so that a keyboard or gamepad
// player sees at once where they are: a bright band with a thin dark line outside it, which shows on light panels
// and dark backgrounds alike.
struct FocusOutline {
    engine::Color Color{1.0f, 0.82f, 0.2f, 1.0f};
    engine::Color Edge{0.08f, 0.06f, 0.05f, 1.0f};
    float Width = 8.0f;     // own units, >= 0; 0 draws no ring
    float EdgeWidth = 3.0f; // own units, >= 0
    void Fields(FieldVisitor& v);
};

// The sprite of each state (none keeps the image's own).
struct SpriteState {
    const Sprite* Highlighted = nullptr;
    const Sprite* Pressed = nullptr;
    const Sprite* Selected = nullptr;
    const Sprite* Disabled = nullptr;
    void Fields(FieldVisitor& v);
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class ESelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool on);
    // Its own switch and every canvas group above it allow it.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return m_TargetGraphic; }
    void SetTargetGraphic(Graphic* graphic) { m_TargetGraphic = graphic; }
    ETransition Transition() const { return m_Transition; }
    void SetTransition(ETransition t) { m_Transition = t; }
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors) { m_Colors = colors; }
    const SpriteState& Sprites() const { return m_Sprites; }
    void SetSprites(const SpriteState& sprites) { m_Sprites = sprites; }
    ENavigation Navigation() const { return m_Navigation; }
    void SetNavigation(ENavigation n) { m_Navigation = n; }
    const FocusOutline& Outline() const { return m_Outline; }
    void SetOutline(const FocusOutline& outline) { m_Outline = outline; }
    // Whether its ring shows now: it has the focus or the pointer is over it.
    bool ShowsOutline() const;

    // Gives this widget the focus of the event system.
    void Select();
    bool IsPressed() const { return m_PointerDown && m_PointerInside; }
    bool IsHighlighted() const { return m_PointerInside; }
    ESelectionState CurrentState() const;

    // The nearest navigable widget in a direction on the screen; none when there is nothing that way.
    Selectable* FindSelectable(Vector2 direction) const;
    // Every enabled widget of this kind, in the order they were enabled.
    static std::span<Selectable* const> All();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnSelect(BaseEventData& event) override;
    void OnDeselect(BaseEventData& event) override;
    void OnMove(AxisEventData& event) override;

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The canvas groups above allow interaction or not (the layout pass tells each frame).
    void SetGroupsAllowInteraction(bool allow);

protected:
    virtual void DoStateTransition(ESelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);
    bool IsActive() const { return IsActiveAndEnabled(); }

private:
    bool GroupsAllow() const;
    Image* TargetImage() const;

    bool m_Interactable = true;
    Graphic* m_TargetGraphic = nullptr;
    ETransition m_Transition = ETransition::ColorTint;
    ColorBlock m_Colors;
    SpriteState m_Sprites;
    ENavigation m_Navigation = ENavigation::Automatic;
    FocusOutline m_Outline;

    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_HasSelection = false;
    bool m_GroupsAllow = true;
    int m_ListIndex = -1;
};

} // namespace engine
