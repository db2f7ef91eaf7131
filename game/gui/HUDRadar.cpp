/*
 * Keeps one mark per enemy and turns world positions into places on the screen. OnUpdate first
 * retries BuildItems until the enemies exist, then moves each active mark through PlaceItem, which
 * projects the target and lets GetScreenPosition choose between the point itself and the border.
 * Contact messages activate the mark of one agent; the disabled message hides the active ones, at
 * once or through the HideOneByOne task. The geometry rests on the usable area, centre and corner
 * radius that SetScreenSize derives, so that has to run before a mark is placed.
 */
#include "gui/HUDRadar.h"

#include <cmath>

#include "ai/Agent.h"
#include "ai/Enemy.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SceneUtils.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/HUDRadarItem.h"

REGISTER_COMPONENT(HUDRadar);

namespace {
// The sign with 0 counted as positive, as the corners take it.
float SignOf(float value) {
    return value < 0.0f ? -1.0f : 1.0f;
}
} // namespace

void HUDRadar::Fields(engine::FieldVisitor& v) {
    Field(v, "Contact", m_Contact);
    Field(v, "ScreenOffset", m_ScreenOffset);
    Field(v, "ItemTemplate", m_ItemTemplate);
}

// Must be called again after SetScreenOffset, which only stores the offset. Example: a 2000 x 1000
// screen with offset (0.1, 0.05) loses 200 and 100 px, which leaves 1800 x 900, the centre at
// (900, 450) and a corner radius of 900 / 1.8 = 500.
void HUDRadar::SetScreenSize(float width, float height) {
    // Both offsets are shares of the width.
    m_Width = width - m_ScreenOffset.x * width;
    m_Height = height - m_ScreenOffset.y * width;
    m_ScreenCenter = engine::Vector3(m_Width / 2.0f, m_Height / 2.0f, 0.0f);
    m_CornerRadius = m_Height / CORNER_RADIUS_SHARE;
}

void HUDRadar::OnInitialize() {
    HUDControl::OnInitialize();
    SetScreenSize(float(engine::Screen::Width()), float(engine::Screen::Height()));
    m_RadarItems.clear();
    m_RadarItems.reserve(ITEMS_CAPACITY);
    m_IsInitialized = false;
    Messages::Subscribe(MessageID::Radar::Contact, this, &HUDRadar::OnContact);
    Messages::Subscribe(MessageID::Radar::Disabled, this, &HUDRadar::OnDisabled);
}

void HUDRadar::OnDeinitialize() {
    // The marks are the radar's children and go with it: the screen is deinitialized only as its scene goes.
    m_RadarItems.clear();
    m_IsInitialized = false;
    Messages::Unsubscribe(MessageID::Radar::Contact, this, &HUDRadar::OnContact);
    Messages::Unsubscribe(MessageID::Radar::Disabled, this, &HUDRadar::OnDisabled);
}

// Returns false while the director, its enemies or the template are absent, and OnUpdate tries
// again on the next frame.
bool HUDRadar::BuildItems() {
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    if (!director || director->Enemies().empty() || !m_ItemTemplate) return false;
    for (Enemy* guard : director->Enemies()) {
        engine::SceneObject* object = m_ItemTemplate->Instantiate(GetObject());
        auto* item = object ? object->GetComponent<HUDRadarItem>() : nullptr;
        if (!item) {
            engine::Log::Error("HUDRadar \"" + GetObject()->Path() + "\": the item template \"" +
                               m_ItemTemplate->Path() + "\" has no HUDRadarItem on its root; no marks are shown");
            if (object) object->Destroy();
            // Dropping the template makes later tries stop at the first check, so the error is
            // logged once and not on each frame.
            m_ItemTemplate = nullptr;
            return false;
        }
        item->SetTarget(guard);
        item->Initialized_Internal(director->GetPlayer());
        item->SetActive(false);
        m_RadarItems.push_back(item);
    }
    m_IsInitialized = true;
    return true;
}

void HUDRadar::OnUpdate() {
    if (!m_IsInitialized) {
        BuildItems();
        return;
    }
    for (HUDRadarItem* item : m_RadarItems) {
        if (item->IsActiate()) PlaceItem(*item);
    }
}

void HUDRadar::PlaceItem(HUDRadarItem& item) const {
    engine::Camera* camera = engine::Camera::Main();
    engine::RectTransform* rect = item.LayoutRect();
    if (!camera || !rect || !item.Target()) return;
    const engine::Canvas* canvas = rect->RootCanvas();
    const float scaleFactor = canvas ? canvas->ScaleFactor() : 1.0f;
    // The layout size times the canvas scale gives pixels, the unit of the camera's screen point.
    const engine::Vector2 half = rect->Size() * 0.5f * scaleFactor;
    MarkShape shape;
    shape.HalfSize = engine::Vector2(rect->Scale().x * half.x, rect->Scale().y * half.y);
    shape.Pivot = rect->Pivot();
    const engine::Vector3 position =
        GetScreenPosition(camera->WorldToScreenPoint(item.Target()->TargetPosition()), shape);
    rect->SetPosition(engine::Vector2(position.x, position.y));
}

// Takes a point in screen pixels, unlike RoundCorner, which takes one relative to the centre. Only
// points beyond both ax and ay lie in a corner's square; there the distance to the centre of the
// corner's arc decides.
bool HUDRadar::IsOutsideRoundedCorner(engine::Vector2 point, float radius) const {
    const engine::Vector2 d(point.x - m_ScreenCenter.x, point.y - m_ScreenCenter.y);
    const float ax = m_ScreenCenter.x - radius;
    const float ay = m_ScreenCenter.y - radius;
    if (std::fabs(d.x) <= ax || std::fabs(d.y) <= ay) return false;
    const engine::Vector2 corner(ax * SignOf(d.x), ay * SignOf(d.y));
    return std::hypot(d.x - corner.x, d.y - corner.y) > radius;
}

// Pulls a point relative to the centre back onto the corner's arc. Example: area 1800 x 900 and
// radius 450 give ax = 450 and ay = 0; the point (850, 400) is about 566 from the arc centre (450,
// 0), so it moves along the 45 degree line to about (768, 318).
engine::Vector2 HUDRadar::RoundCorner(engine::Vector2 point, float radius) const {
    const float ax = m_ScreenCenter.x - radius;
    const float ay = m_ScreenCenter.y - radius;
    if (std::fabs(point.x) <= ax || std::fabs(point.y) <= ay) return point;
    const engine::Vector2 corner(ax * SignOf(point.x), ay * SignOf(point.y));
    if (std::hypot(point.x - corner.x, point.y - corner.y) < radius) return point;
    const float angle = std::atan2(point.y - corner.y, point.x - corner.x);
    return corner + engine::Vector2(std::cos(angle), std::sin(angle)) * radius;
}

engine::Vector3 HUDRadar::GetScreenPosition(engine::Vector3 screenPoint, const MarkShape& shape) const {
    const float hw = shape.HalfSize.x;
    const float hh = shape.HalfSize.y;
    const float k = 2.0f * hh; // the mark's size on both axes
    // The tests below work on the mark's centre, while the result is the position of its pivot.
    // With a half height of 50 and pivot (0.5, 0) the centre lies 50 px above the pivot; each
    // return takes the offset off again.
    const engine::Vector2 pivotOffset(k * (0.5f - shape.Pivot.x), k * (0.5f - shape.Pivot.y));
    // Shrunk by half the mark, so that its centre runs inside the rounded corner by that much.
    const float radius = m_CornerRadius - hh;
    // The camera's own position projects nowhere: it counts as right behind the camera.
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y) || !std::isfinite(screenPoint.z))
        screenPoint = engine::Vector3(m_ScreenCenter.x, m_ScreenCenter.y, 0.0f);
    float cx = screenPoint.x + pivotOffset.x;
    float cy = screenPoint.y + pivotOffset.y;
    float z = screenPoint.z;
    const bool offScreen = cy > m_Height - hh || cx < hw || z <= 0.0f || cx > m_Width - hw || cy < hh ||
                           IsOutsideRoundedCorner(engine::Vector2(cx, cy), radius);
    if (!offScreen) return engine::Vector3(cx - pivotOffset.x, cy - pivotOffset.y, z);
    // Example in an 1800 x 900 area with a centred pivot and half size 50: (600, 300, -5) becomes
    // (1200, -300, 5), its direction from the centre is (300, -750), and the mark ends at (1060,
    // 50) on the lower border.
    if (z <= 0.0f) {
        // Behind the camera: mirrored back to its side, below the view.
        cx = m_Width - cx;
        cy = -cy;
        z = -z;
    }
    const engine::Vector2 v(cx - m_ScreenCenter.x, cy - m_ScreenCenter.y);
    const float ty = (v.y > 0.0f ? 1.0f : -1.0f) * (m_ScreenCenter.y - hh);
    const float tx = m_ScreenCenter.x - hw;
    engine::Vector2 border;
    // Keeps the slope below from dividing by zero. A non-finite point with a centred pivot comes
    // here too, with direction (0, -height), and so goes to the middle of the lower border.
    if (std::fabs(v.x) < 1e-6f) {
        border = engine::Vector2(0.0f, ty); // straight up or down
    } else if (v.y == 0.0f) {
        // A slope of zero would make ty / m infinite with a sign that can pick the wrong side.
        border = engine::Vector2(SignOf(v.x) * tx, 0.0f); // straight to the side
    } else {
        const float m = v.y / v.x;
        // Where the ray from the centre meets the upper or lower border; beyond tx it meets a side
        // first. Example with tx = 850 and ty = 400: direction (1800, 180) has slope 0.1, so x =
        // 4000 is too far and the border point is (850, 85).
        const float x = ty / m;
        if (x > tx) {
            border = engine::Vector2(tx, m * tx);
        } else if (x < -tx) {
            border = engine::Vector2(-tx, m * -tx);
        } else {
            border = engine::Vector2(x, ty);
        }
    }
    border = RoundCorner(border, radius);
    return engine::Vector3(border.x + m_ScreenCenter.x - pivotOffset.x, border.y + m_ScreenCenter.y - pivotOffset.y, z);
}

void HUDRadar::OnContact(const MessageArg& /*sender*/, const MessageArg& payload) {
    // The sound plays before the payload is checked, so it does not depend on a mark being found.
    SceneUtils::TryPlayOneShot(GetFrontend() ? GetFrontend()->GetAudioSource() : nullptr, m_Contact);
    auto* agent = payload.As<Agent>();
    if (!agent) return;
    for (HUDRadarItem* item : m_RadarItems) {
        if (item->Target() != agent) continue;
        // Placed before it is shown, since an inactive mark is not moved by OnUpdate and would
        // appear at its old place.
        PlaceItem(*item);
        item->Activate(true, false);
        return;
    }
}

void HUDRadar::OnDisabled(const MessageArg& /*sender*/, const MessageArg& payload) {
    const bool atOnce = payload.BoolValue();
    // Ends a hiding run still under way, so that two never work on the marks together.
    m_HideTask.Stop();
    if (!atOnce && IsActiveAndEnabled()) {
        m_HideTask = StartTask(HideOneByOne());
        return;
    }
    for (HUDRadarItem* item : m_RadarItems) {
        if (!item->IsActiate()) continue;
        // The last placement: once inactive, the mark stays here while its end tweens play.
        PlaceItem(*item);
        item->Activate(false, atOnce);
    }
}

engine::Task HUDRadar::HideOneByOne() {
    // The index is checked against the size after each wait, so the loop also ends properly if the
    // list was cleared meanwhile; iterators would be invalid then.
    for (size_t i = 0; i < m_RadarItems.size(); ++i) {
        HUDRadarItem* item = m_RadarItems[i];
        if (!item->IsActiate()) continue;
        PlaceItem(*item);
        item->Activate(false, false);
        // Only a mark that was shown costs a wait: three of them take between 0.3 and 1.5 s in
        // all.
        co_await engine::WaitSeconds(engine::Random::Range(HIDE_MIN_WAIT, HIDE_MAX_WAIT));
    }
    m_HideTask = {};
}
