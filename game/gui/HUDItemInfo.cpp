/*
 * Shows a name, a description and an icon in a small panel that opens and closes through two tween
 * sequences. Show puts the panel in its collapsed start state, fills it and restarts the show
 * sequence; Hide stops that one and starts the other. Either sequence may be absent, and the panel
 * then switches at once. The shown flag follows the calls, not the animations.
 */
#include "gui/HUDItemInfo.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenSequence.h"

REGISTER_COMPONENT(HUDItemInfo);

void HUDItemInfo::Fields(engine::FieldVisitor& v) {
    Field(v, "ShowSound", m_ShowSound);
    Field(v, "HideSound", m_HideSound);
}

void HUDItemInfo::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_TextName = o->GetComponentInChildren<engine::Text>("TextName", true);
    m_TextDescription = o->GetComponentInChildren<engine::Text>("TextDescription", true);
    m_Image = o->GetComponentInChildren<engine::Image>("Image", true);
    m_CanvasGroup = o->GetComponent<engine::CanvasGroup>();
    m_Description = o->FindDescendant("Description", true);
    m_Name = o->FindDescendant("Name", true);
    std::vector<engine::TweenSequence*> sequences;
    o->GetComponentsInChildren(sequences, true);
    for (engine::TweenSequence* sequence : sequences) {
        // Only the show sequence is known by name. Any other one counts as the hide sequence, and
        // the last found wins.
        if (sequence->SequenceName() == SHOW_SEQUENCE) {
            m_TwenInfoShow = sequence;
        } else {
            m_TweenInfoHide = sequence;
        }
    }
    SetName({});
    SetDescription({});
    SetIcon(nullptr);
}

void HUDItemInfo::Show(const std::string& name, const std::string& description, const engine::Sprite* icon) {
    // One of the three is enough to show the panel; with none of them the call leaves it as it
    // was.
    if (name.empty() && description.empty()) {
        if (!icon) return;
    }
    SetActive(true);
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(0.0f);
    // Clear and with no width is where the show animation starts, so this must be set before the
    // restart.
    GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    SetName(name);
    SetDescription(description);
    SetIcon(icon);
    // A hide animation still running would work against the show animation.
    if (m_TweenInfoHide) m_TweenInfoHide->Stop();
    if (m_TwenInfoShow) {
        m_TwenInfoShow->Restart();
    } else {
        // Without its animation the info simply appears.
        if (m_CanvasGroup) m_CanvasGroup->SetAlpha(1.0f);
        GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    OnShow();
}

void HUDItemInfo::Hide() {
    if (!GetObject()->ActiveSelf()) return;
    if (m_TwenInfoShow) m_TwenInfoShow->Stop();
    if (m_TweenInfoHide) {
        // The object stays active here so that the animation can be seen, while OnHide below
        // already marks it as not shown.
        m_TweenInfoHide->Restart();
    } else {
        SetActive(false);
    }
    OnHide();
}

void HUDItemInfo::OnShow() {
    m_IsShown = true;
}

void HUDItemInfo::OnHide() {
    m_IsShown = false;
}

void HUDItemInfo::SetName(const std::string& name) {
    // The whole name row goes off with an empty name, not just its text.
    if (m_Name) m_Name->SetActive(!name.empty());
    if (m_TextName) m_TextName->SetText(name);
}

void HUDItemInfo::SetDescription(const std::string& description) {
    if (m_Description) m_Description->SetActive(!description.empty());
    if (m_TextDescription) m_TextDescription->SetText(description);
}

void HUDItemInfo::SetIcon(const engine::Sprite* icon) {
    if (!m_Image) return;
    m_Image->SetSprite(icon);
    // An image without a sprite is switched off.
    m_Image->GetObject()->SetActive(icon != nullptr);
}
