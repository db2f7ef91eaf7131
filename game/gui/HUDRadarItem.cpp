/*
 * Drives the showing, text and hiding of a single mark. Initialized_Internal has to run first, as
 * it finds the rect and label and stores the player. Activate then switches the state: on restarts
 * the start tween and the text timer, off runs PlayEnd or hides at once. OnUpdate replaces the
 * contact text with the distance between target and player when the timer runs out.
 */
#include "gui/HUDRadarItem.h"

#include "core/LocalizationManager.h"
#include "core/StringUtils.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenBase.h"
#include "player/Player.h"

REGISTER_COMPONENT(HUDRadarItem);

void HUDRadarItem::Fields(engine::FieldVisitor& v) {
    Field(v, "TweenStart", m_TweenStart);
    Field(v, "TweenEnd", m_TweenEnd);
}

void HUDRadarItem::Initialized_Internal(Player* player) {
    m_Rect = engine::RectTransform::Require(*this);
    m_Text = GetObject()->GetComponentInChildren<engine::Text>(false);
    m_Player = player;
    m_ContactText = LocalizationManager::GetText(CONTACT_TEXT_ID);
    if (m_Text) m_Text->SetText(m_ContactText);
}

void HUDRadarItem::Activate(bool isActive, bool force) {
    m_IsActiate = isActive;
    if (isActive) {
        // A PlayEnd still running would switch the object off at its end and hide the mark just
        // shown again.
        m_EndTask.Stop();
        SetActive(true);
        if (m_TweenStart) m_TweenStart->Restart();
        m_RangeTimer = CONTACT_TEXT_TIME;
        if (m_Text) m_Text->SetText(m_ContactText);
        return;
    }
    if (!IsActiveAndEnabled() || force) {
        m_EndTask.Stop();
        SetActive(false);
        return;
    }
    // A second request to hide lets the running end tweens go on instead of starting them over.
    if (m_EndTask.Ended()) m_EndTask = StartTask(PlayEnd());
}

engine::Task HUDRadarItem::PlayEnd() {
    for (engine::TweenBase* tween : m_TweenEnd) {
        if (!tween) continue;
        tween->Restart();
        while (tween->IsPlaying())
            co_await engine::NextFrame();
    }
    m_EndTask = {};
    SetActive(false);
}

void HUDRadarItem::OnUpdate() {
    if (!m_IsActiate) return;
    m_RangeTimer -= engine::Time::DeltaTime();
    if (m_RangeTimer > 0.0f) return;
    // Set anew rather than added to, so a long frame causes one update and not several to catch
    // up.
    m_RangeTimer = RANGE_INTERVAL;
    if (m_Text && m_Target && m_Player) {
        m_Text->SetText(
            StringUtils::FormatWith(RANGE_FORMAT, engine::Math::Distance(m_Target->Position(), m_Player->Position())));
    }
}
