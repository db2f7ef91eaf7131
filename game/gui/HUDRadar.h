#pragma once
// The radar on the HUD: a hidden mark for each guard of the level, shown over a guard when the scan reaches it and
// kept on the screen's border (with rounded corners) while the guard is out of view or behind the camera; the
// marks go when the scan ends, one by one, or all at once when the player is caught.
#include <vector>

#include "engine/core/Math.h"
#include "gui/HUDControl.h"

namespace engine {
class AudioClip;
class Template;
} // namespace engine
class HUDRadarItem;
class MessageArg;

class HUDRadar : public HUDControl {
public:
    static constexpr size_t ITEMS_CAPACITY = 8;
    static constexpr float CORNER_RADIUS_SHARE = 1.8f; // the corner radius is the usable height divided by this
    static constexpr float HIDE_MIN_WAIT = 0.1f;       // s between two marks going one by one, at least
    static constexpr float HIDE_MAX_WAIT = 0.5f;       // s, at most

    // The shape of a mark on the screen, in pixels.
    struct MarkShape {
        engine::Vector2 HalfSize{0.0f}; // px, scaled
        engine::Vector2 Pivot{0.5f};    // 0..1 of the mark
    };

    const std::vector<HUDRadarItem*>& Items() const { return m_RadarItems; }
    bool IsBuilt() const { return m_IsInitialized; }
    float CornerRadius() const { return m_CornerRadius; }                  // px
    const engine::Vector3& ScreenCenter() const { return m_ScreenCenter; } // px
    engine::Vector2 ScreenArea() const { return {m_Width, m_Height}; }     // px
    // Takes the usable area from a screen of this size (px) and the screen offset.
    void SetScreenSize(float width, float height);
    void SetScreenOffset(engine::Vector2 offset) { m_ScreenOffset = offset; }
    // Where a mark of this shape goes for a camera's screen point (px, z = depth in front of the camera): over it
    // when it is well on screen, else on the border in its direction. The result's z is the depth.
    engine::Vector3 GetScreenPosition(engine::Vector3 screenPoint, const MarkShape& shape) const;

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnUpdate() override;

private:
    bool BuildItems();
    void PlaceItem(HUDRadarItem& item) const;
    bool IsOutsideRoundedCorner(engine::Vector2 point, float radius) const;
    engine::Vector2 RoundCorner(engine::Vector2 point, float radius) const;
    engine::Task HideOneByOne();
    void OnContact(const MessageArg& sender, const MessageArg& payload);
    void OnDisabled(const MessageArg& sender, const MessageArg& payload);

    const engine::AudioClip* m_Contact = nullptr;     // scene data: a guard is found
    engine::Vector2 m_ScreenOffset{0.0f};             // scene data: shares of the screen width taken off the area
    const engine::Template* m_ItemTemplate = nullptr; // scene data: a template with a HUDRadarItem
    std::vector<HUDRadarItem*> m_RadarItems;
    bool m_IsInitialized = false;
    float m_Width = 0.0f;  // px of the usable area
    float m_Height = 0.0f; // px
    float m_CornerRadius = 0.0f;
    engine::Vector3 m_ScreenCenter{0.0f};
    engine::TaskHandle m_HideTask;
};
