/*
 * Turns pointer, focus and interactability changes into one selection state and shows that state
 * on the target graphic. The event handlers only set flags and then call EvaluateAndTransition,
 * which derives the state afresh, so no handler needs to know what the others did. Enabled widgets
 * register in a shared list, which FindSelectable searches for the neighbour that OnMove hands the
 * focus to. The focus itself belongs to the EventSystem; m_HasSelection is a local copy kept by
 * OnSelect, OnDeselect, OnEnable and OnDisable.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Sprite.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

REGISTER_COMPONENT(Selectable);

namespace {
// Holds plain pointers to the enabled widgets: OnEnable adds and OnDisable removes. As a
// function's static it is built on first use, whatever the order in which source files initialise.
std::vector<Selectable*>& List() {
    static std::vector<Selectable*> list;
    return list;
}

// Alpha is scaled as well: a disabled tint with alpha 0.5 and a multiplier of 2 ends at 1.
Color Times(const Color& c, float k) {
    return Color{c.r * k, c.g * k, c.b * k, c.a * k};
}
} // namespace

void ColorBlock::Fields(FieldVisitor& v) {
    Field(v, "Normal", Normal);
    Field(v, "Highlighted", Highlighted);
    Field(v, "Pressed", Pressed);
    Field(v, "Selected", Selected);
    Field(v, "Disabled", Disabled);
    Field(v, "ColorMultiplier", ColorMultiplier);
    Field(v, "FadeDuration", FadeDuration);
}

void FocusOutline::Fields(FieldVisitor& v) {
    Field(v, "Color", Color);
    Field(v, "Edge", Edge);
    Field(v, "Width", Width);
    Field(v, "EdgeWidth", EdgeWidth);
}

void SpriteState::Fields(FieldVisitor& v) {
    Field(v, "Highlighted", Highlighted);
    Field(v, "Pressed", Pressed);
    Field(v, "Selected", Selected);
    Field(v, "Disabled", Disabled);
}

std::span<Selectable* const> Selectable::All() {
    return List();
}

// Starts at the widget's own object, so a group on the same object counts too; one group that
// refuses is enough.
bool Selectable::GroupsAllow() const {
    for (const SceneObject* o = GetObject(); o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (g && !g->Interactable()) return false;
    }
    return true;
}

bool Selectable::IsInteractable() const {
    return m_Interactable && GroupsAllow();
}

void Selectable::SetInteractable(bool on) {
    if (m_Interactable == on) return;
    // The flag changes before the focus is dropped, so a transition caused by losing the focus
    // already sees the Disabled state.
    m_Interactable = on;
    if (!on && EventSystem::Current().SelectedObject() == GetObject())
        EventSystem::Current().SetSelectedObject(nullptr);
    EvaluateAndTransition();
}

void Selectable::SetGroupsAllowInteraction(bool allow) {
    if (m_GroupsAllow == allow) return;
    m_GroupsAllow = allow;
    EvaluateAndTransition();
}

// The order of the tests is the priority: Disabled hides all else, and a focused widget under the
// pointer reads as Selected, not Highlighted. It uses the stored m_GroupsAllow instead of walking
// the parents, so that flag has to be kept current through SetGroupsAllowInteraction.
Selectable::ESelectionState Selectable::CurrentState() const {
    if (!m_Interactable || !m_GroupsAllow) return ESelectionState::Disabled;
    // Needs the button held and the pointer inside: dragging off while holding ends the pressed
    // look, and coming back restores it.
    if (IsPressed()) return ESelectionState::Pressed;
    if (m_HasSelection) return ESelectionState::Selected;
    if (m_PointerInside) return ESelectionState::Highlighted;
    return ESelectionState::Normal;
}

// A pressed or disabled widget shows no ring, even when it has the focus.
bool Selectable::ShowsOutline() const {
    ESelectionState state = CurrentState();
    return m_Outline.Width > 0.0f && (state == ESelectionState::Selected || state == ESelectionState::Highlighted);
}

Image* Selectable::TargetImage() const {
    return dynamic_cast<Image*>(m_TargetGraphic);
}

void Selectable::DoStateTransition(ESelectionState state, bool instant) {
    if (!IsActive()) return;
    if (m_Transition == ETransition::ColorTint && m_TargetGraphic) {
        const Color* tint = &m_Colors.Normal;
        switch (state) {
        case ESelectionState::Highlighted:
            tint = &m_Colors.Highlighted;
            break;
        case ESelectionState::Pressed:
            tint = &m_Colors.Pressed;
            break;
        case ESelectionState::Selected:
            tint = &m_Colors.Selected;
            break;
        case ESelectionState::Disabled:
            tint = &m_Colors.Disabled;
            break;
        default:
            break;
        }
        m_TargetGraphic->CrossFadeColor(Times(*tint, m_Colors.ColorMultiplier), instant ? 0.0f : m_Colors.FadeDuration,
                                        true, true);
    } else if (m_Transition == ETransition::SpriteSwap) {
        if (Image* image = TargetImage()) {
            // Stays null for Normal, which clears the override so that the image shows its own
            // sprite. A state without a sprite does the same.
            const Sprite* sprite = nullptr;
            switch (state) {
            case ESelectionState::Highlighted:
                sprite = m_Sprites.Highlighted;
                break;
            case ESelectionState::Pressed:
                sprite = m_Sprites.Pressed;
                break;
            case ESelectionState::Selected:
                sprite = m_Sprites.Selected;
                break;
            case ESelectionState::Disabled:
                sprite = m_Sprites.Disabled;
                break;
            default:
                break;
            }
            image->SetOverrideSprite(sprite);
        }
    }
}

void Selectable::EvaluateAndTransition(bool instant) {
    DoStateTransition(CurrentState(), instant);
}

void Selectable::Select() {
    if (IsActive()) EventSystem::Current().SetSelectedObject(GetObject());
}

void Selectable::OnPointerDown(PointerEventData& /*event*/) {
    // Navigation None also keeps a click from taking the focus. The check walks the canvas groups
    // directly, so a group that has just changed counts before the stored flag is updated.
    if (IsInteractable() && m_Navigation != ENavigation::None) EventSystem::Current().SetSelectedObject(GetObject());
    m_PointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& /*event*/) {
    m_PointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData& /*event*/) {
    m_PointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData& /*event*/) {
    m_PointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData& /*event*/) {
    m_HasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData& /*event*/) {
    m_HasSelection = false;
    EvaluateAndTransition();
}

// Scores each candidate by the cosine of its angle off the direction divided by its distance, so
// both near and straight ahead count. A centre 100 units straight ahead scores 100 / 10000 = 0.01,
// and one at 50 ahead and 50 aside scores 50 / 5000, the same. On a tie the one earlier in the
// list stays.
Selectable* Selectable::FindSelectable(Vector2 direction) const {
    float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const RectTransform* own = GetObject()->GetComponent<RectTransform>();
    if (length <= 0.0f || !own) return nullptr;
    direction /= length;
    const Canvas* canvas = own->RootCanvas();
    Rect bounds = own->CanvasBounds();
    // From the point of our edge that faces the direction.
    Vector2 edge = direction / std::max(std::fabs(direction.x), std::fabs(direction.y));
    // Dividing by the larger component stretches the direction to the edge of the bounds: (0.6,
    // 0.8) becomes (0.75, 1), which on a widget of 100 by 40 starts 37.5 right of and 20 above the
    // centre.
    Vector2 from = bounds.Center() + bounds.Size() * edge * 0.5f;
    float best = -std::numeric_limits<float>::infinity();
    Selectable* found = nullptr;
    UISystem& ui = UISystem::Instance();
    for (Selectable* s : List()) {
        if (s == this || s->m_Navigation == ENavigation::None || !s->IsActive() || !s->IsInteractable()) continue;
        const RectTransform* rt = s->GetObject()->GetComponent<RectTransform>();
        // Bounds can only be compared within one canvas, as each root canvas has its own space.
        if (!rt || rt->RootCanvas() != canvas) continue;
        Vector2 to = rt->CanvasBounds().Center() - from;
        float dot = direction.x * to.x + direction.y * to.y;
        // Drops what lies behind or exactly sideways, and with it a centre at the starting point,
        // which would divide by zero below.
        if (dot <= 0.0f) continue;
        float score = dot / (to.x * to.x + to.y * to.y);
        // Widgets under a dialog are out of reach, as they are for the mouse.
        if (score > best && ui.IsReachable(*s->GetObject())) {
            best = score;
            found = s;
        }
    }
    return found;
}

void Selectable::OnMove(AxisEventData& event) {
    Vector2 direction(0.0f);
    switch (event.MoveDir) {
    case EMoveDirection::Left:
        direction = Vector2(-1.0f, 0.0f);
        break;
    case EMoveDirection::Right:
        direction = Vector2(1.0f, 0.0f);
        break;
    case EMoveDirection::Up:
        direction = Vector2(0.0f, 1.0f);
        break;
    case EMoveDirection::Down:
        direction = Vector2(0.0f, -1.0f);
        break;
    default:
        return;
    }
    if (Selectable* next = FindSelectable(direction)) {
        next->Select();
        // The event is used only when the focus moves on; with no neighbour that way it stays
        // unused.
        event.Use();
    }
}

void Selectable::Fields(FieldVisitor& v) {
    Field(v, "Interactable", m_Interactable);
    Field(v, "TargetGraphic", m_TargetGraphic);
    Field(v, "Transition", m_Transition);
    Field(v, "Colors", m_Colors);
    Field(v, "Sprites", m_Sprites);
    Field(v, "Navigation", m_Navigation);
    Field(v, "Outline", m_Outline);
}

void Selectable::OnAwake() {
    RectTransform::Require(*this);
    // A target that is already set is kept; otherwise the graphic on the same object takes the
    // tint or sprite.
    if (!m_TargetGraphic) m_TargetGraphic = GetObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // The size before the push is the index of the new entry; OnDisable relies on it to remove the
    // widget without a search.
    m_ListIndex = int(List().size());
    List().push_back(this);
    // The focus may have been given while the widget was disabled, so the flags are read afresh
    // before the first transition. That one is instant, so the widget appears in its state without
    // a fade.
    m_HasSelection = EventSystem::Current().SelectedObject() == GetObject();
    m_GroupsAllow = GroupsAllow();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    auto& list = List();
    if (m_ListIndex >= 0 && size_t(m_ListIndex) < list.size() && list[size_t(m_ListIndex)] == this) {
        // The last entry moves into the freed slot and its stored index has to follow. If this
        // widget is itself the last, it is written onto itself, which is why its index is reset
        // only afterwards.
        list[size_t(m_ListIndex)] = list.back();
        list[size_t(m_ListIndex)]->m_ListIndex = m_ListIndex;
        list.pop_back();
    }
    m_ListIndex = -1;
    // Cleared here so that a widget disabled under the pointer does not come back highlighted or
    // pressed.
    m_PointerInside = m_PointerDown = false;
    if (EventSystem::Current().SelectedObject() == GetObject()) EventSystem::Current().SetSelectedObject(nullptr);
    m_HasSelection = false;
    // Back to the plain look at once, so it shows so when it comes back.
    if (m_Transition == ETransition::ColorTint && m_TargetGraphic) {
        // Set on the graphic directly, because DoStateTransition does nothing for an inactive
        // widget.
        m_TargetGraphic->CrossFadeColor(Times(m_Colors.Normal, m_Colors.ColorMultiplier), 0.0f, true, true);
    } else if (Image* image = m_Transition == ETransition::SpriteSwap ? TargetImage() : nullptr) {
        image->SetOverrideSprite(nullptr);
    }
}

} // namespace engine
