/*
 * Plays a set of icons in random order on one billboard and scales a bar beside it. m_IconsSource
 * keeps the whole set while m_Icons holds what the current round may still draw; the Show calls
 * fill both and put up an icon through SetIcon. SetIcon also draws the delay that OnUpdate counts
 * down before asking for the next icon. Progress is separate from the icons and survives both Show
 * and Hide.
 */
#include "gui/EmoteHUDControl.h"

#include <algorithm>
#include <limits>

#include "core/ListUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Billboard.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(EmoteHUDControl);

EmoteHUDControl::EmoteHUDControl() {
    m_Icons.reserve(16);
    m_IconsSource.reserve(16);
}

void EmoteHUDControl::Fields(engine::FieldVisitor& v) {
    Field(v, "StartWhenEnabled", m_StartWhenEnabled);
    Field(v, "DefaultImages", m_DefaultImages);
    Field(v, "DefaultSwitchInterval", m_DefaultSwitchInterval);
    Field(v, "Sounds", m_Sounds);
}

void EmoteHUDControl::Initialize() {
    engine::SceneObject* object = GetObject();
    m_Icon = object->GetComponentInChildren<engine::Billboard>("Icon", true);
    m_Fill = object->GetComponentInChildren<engine::Billboard>("Fill", true);
    m_Audio = object->GetComponent<engine::AudioSource>();
    if (m_Fill) {
        // The full width has to be read before SetProgress scales the bar. Progress set earlier
        // was only stored, as there was no bar yet, and is applied now.
        m_FillWidth = m_Fill->Size.x;
        SetProgress(m_Progress);
    }
    m_IsInitialized = true;
}

void EmoteHUDControl::OnEnable() {
    if (!m_StartWhenEnabled || m_DefaultImages.empty()) return;
    m_SwitchInterval = m_DefaultSwitchInterval;
    SetIcons(m_DefaultImages);
    SetIcon(true);
}

void EmoteHUDControl::Show(const std::vector<const engine::Sprite*>& icons, const FloatRange& switchInterval) {
    m_SwitchInterval = switchInterval;
    SetIcons(icons);
    SetIcon(true);
    SetActive(true);
}

// Taking the only icon empties the round at once, so a later switch refills it from m_IconsSource
// and lands on the same icon.
void EmoteHUDControl::Show(const engine::Sprite* icon) {
    m_Icons.clear();
    m_IconsSource.clear();
    ListUtils::AddNotNull(m_Icons, icon);
    ListUtils::AddNotNull(m_IconsSource, icon);
    SetIcon(false);
    SetActive(true);
}

void EmoteHUDControl::Show() {
    Show(m_DefaultImages, m_DefaultSwitchInterval);
}

// Emptying m_IconsSource also stops the switching in OnUpdate. The billboard keeps its picture, so
// CurrentIcon still returns the last icon after this.
void EmoteHUDControl::Hide() {
    if (m_Audio) m_Audio->Stop();
    m_Icons.clear();
    m_IconsSource.clear();
    SetActive(false);
}

bool EmoteHUDControl::IsShown() const {
    return GetObject()->ActiveSelf();
}

const engine::Sprite* EmoteHUDControl::CurrentIcon() const {
    return m_Icon ? m_Icon->Image : nullptr;
}

void EmoteHUDControl::SetProgress(float progress) {
    m_Progress = std::clamp(progress, 0.0f, 1.0f);
    if (!m_Fill) return;
    // Always scaled from the full width, not the present one, so repeated calls don't add up: a 2
    // m bar at 0.25 is 0.5 m wide. At zero the bar's object is switched off.
    m_Fill->Size.x = m_FillWidth * m_Progress;
    m_Fill->GetObject()->SetActive(m_Progress > 0.0f);
}

void EmoteHUDControl::RemoveIcons(const std::vector<const engine::Sprite*>& icons) {
    if (icons.empty()) return;
    // Runs backwards so that an erase moves only entries already checked. m_IconsSource is left
    // alone, so the removed icons return with the next refill.
    for (size_t i = m_Icons.size(); i-- > 0;) {
        if (ListUtils::Contains(icons, m_Icons[i])) m_Icons.erase(m_Icons.begin() + ptrdiff_t(i));
    }
}

void EmoteHUDControl::SetIcons(const std::vector<const engine::Sprite*>& icons) {
    m_Icons.assign(icons.begin(), icons.end());
    m_IconsSource.assign(icons.begin(), icons.end());
}

// Initializes on demand, so Show works on an object nobody has initialized. Without an icon it
// leaves the picture, the delay and the sound as they are.
void EmoteHUDControl::SetIcon(bool first) {
    if (!m_IsInitialized) Initialize();
    const engine::Sprite* icon = first ? ListUtils::GetFirstOrDefault(m_Icons) : TakeRandomIcon();
    if (!icon) return;
    if (m_Icon) m_Icon->Image = icon;
    // Without an interval the delay is the largest float, which subtracting frame times never
    // brings to zero.
    m_SwitchIconTime =
        m_SwitchInterval.Max > 0.0f ? m_SwitchInterval.GetRandomValue() : std::numeric_limits<float>::max();
    const engine::AudioClip* clip = m_Sounds.GetRandomClip();
    if (m_Audio && clip) m_Audio->PlayOneShot(clip);
}

const engine::Sprite* EmoteHUDControl::TakeRandomIcon() {
    if (m_Icons.empty()) m_Icons.assign(m_IconsSource.begin(), m_IconsSource.end());
    int index = ListUtils::GetRandomElementIndex(m_Icons);
    if (index < 0) return nullptr;
    const engine::Sprite* icon = m_Icons[size_t(index)];
    m_Icons.erase(m_Icons.begin() + index);
    return icon;
}

void EmoteHUDControl::OnUpdate() {
    if (m_IconsSource.empty()) return;
    m_SwitchIconTime -= engine::Time::DeltaTime();
    if (m_SwitchIconTime <= 0.0f) SetIcon(false);
}
