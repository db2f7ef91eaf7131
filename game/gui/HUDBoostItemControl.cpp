/*
 * Shows one running boost and its time left. Show stores a borrowed pointer to the boost's data,
 * OnUpdate rereads it at each refresh interval, and Hide drops it before the hide tween plays. The
 * hide runs as a task whose handle tells whether the entry is still leaving, and showing the entry
 * again stops that task.
 */
#include "gui/HUDBoostItemControl.h"

#include <cmath>

#include "core/AttributeData.h"
#include "core/AttributeSettings.h"
#include "core/SettingsManager.h"
#include "core/StringUtils.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenBase.h"

REGISTER_COMPONENT(HUDBoostItemControl);

std::string HUDBoostItemControl::GetExpirationText(float seconds) {
    // Rounds to milliseconds before cutting to whole seconds, so a float just under a full second
    // does not lose it: 59.9996 gives 60000 ms and reads "1 : 00", while 59.9 still reads "59".
    long long wholeSeconds = std::llround(double(seconds) * 1000.0) / 1000;
    long long hours = wholeSeconds / 3600 % 24;
    long long minutes = wholeSeconds / 60 % 60;
    long long rest = wholeSeconds % 60;
    if (hours > 0) return StringUtils::FormatWith("{0} : {1:00} : {2:00}", hours, minutes, rest);
    if (minutes > 0) return StringUtils::FormatWith("{0} : {1:00}", minutes, rest);
    return StringUtils::FormatWith("{0:00}", rest);
}

void HUDBoostItemControl::Fields(engine::FieldVisitor& v) {
    Field(v, "TweenShow", m_TweenShow);
    Field(v, "TweenHide", m_TweenHide);
}

const std::string& HUDBoostItemControl::AttributeID() const {
    static const std::string NONE;
    return m_Data && m_Data->Data ? m_Data->Data->AttributeID : NONE;
}

void HUDBoostItemControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_Image = GetObject()->GetComponentInChildren<engine::Image>(true);
    m_Text = GetObject()->GetComponentInChildren<engine::Text>(true);
    if (m_Text) m_Text->SetText("");
    SetActive(false);
}

void HUDBoostItemControl::Show(const AttributeManager::ExpirableData* data) {
    // Set first, since AttributeID and RefreshText both read it. The data is not copied, so it
    // must outlive the entry's use of it.
    m_Data = data;
    const AttributeSettings* record = SettingsManager::GetSettings<AttributeSettings>(AttributeID());
    if (m_Image && record) m_Image->SetSprite(record->Icon());
    RefreshText();
    GUIBehaviour::Show();
    m_RefreshTime = REFRESH_INTERVAL;
}

void HUDBoostItemControl::OnShow() {
    HUDControl::OnShow();
    // A hide task left running would switch the entry off again after its wait.
    m_HideTask.Stop();
    if (m_TweenHide) m_TweenHide->Stop();
    if (m_TweenShow) m_TweenShow->Restart();
}

void HUDBoostItemControl::Hide() {
    m_Data = nullptr;
    if (IsHiding()) return;
    m_HideTask = StartTask(HideAnimated());
}

engine::Task HUDBoostItemControl::HideAnimated() {
    float duration = 0.0f;
    if (m_TweenShow) m_TweenShow->Stop();
    if (m_TweenHide) {
        m_TweenHide->Restart();
        duration = m_TweenHide->Delay() + m_TweenHide->Duration();
    }
    // The object stays active until the tween's delay and duration have passed, or the tween would
    // be cut off.
    co_await engine::WaitSeconds(duration);
    SetActive(false);
    OnHide();
    m_HideTask = {};
}

void HUDBoostItemControl::OnUpdate() {
    if (!IsInitialized()) return;
    m_RefreshTime -= engine::Time::DeltaTime();
    if (m_RefreshTime > 0.0f) return;
    RefreshText();
    m_RefreshTime = REFRESH_INTERVAL;
}

void HUDBoostItemControl::RefreshText() {
    if (m_Text && m_Data) m_Text->SetText(GetExpirationText(m_Data->Expiration));
}
