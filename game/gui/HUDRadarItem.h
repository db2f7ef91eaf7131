#pragma once
// One radar mark on the HUD: it floats over a scanned guard (or sits on the screen's border in its direction) and
// says "Contact" for a second, then the guard's distance, twice a second.
#include <string>
#include <vector>

#include "gui/HUDControl.h"

namespace engine {
class RectTransform;
class Text;
class TweenBase;
} // namespace engine
class Agent;
class Player;

class HUDRadarItem : public HUDControl {
public:
    static constexpr float CONTACT_TEXT_TIME = 1.0f; // s the contact text shows before the distance
    static constexpr float RANGE_INTERVAL = 0.5f;    // s between distance updates
    static constexpr int CONTACT_TEXT_ID = 6500;
    static constexpr const char* RANGE_FORMAT = "{0:0} m";

    bool IsActiate() const { return m_IsActiate; }
    engine::RectTransform* LayoutRect() const { return m_Rect; }
    Agent* Target() const { return m_Target; }
    void SetTarget(Agent* target) { m_Target = target; }
    const engine::Text* Label() const { return m_Text; }

    // Once, when the radar makes it.
    void Initialized_Internal(Player* player);
    // Shown (the start tween, the contact text) or hidden (the end tweens one after another, or at once when
    // forced or when it is not on screen anyway).
    void Activate(bool isActive, bool force);

    void Fields(engine::FieldVisitor& v) override;
    void OnUpdate() override;

private:
    engine::Task PlayEnd();

    engine::TweenBase* m_TweenStart = nullptr;  // scene data
    std::vector<engine::TweenBase*> m_TweenEnd; // scene data, played in order
    bool m_IsActiate = false;
    engine::RectTransform* m_Rect = nullptr;
    Agent* m_Target = nullptr;
    engine::Text* m_Text = nullptr;
    float m_RangeTimer = 0.0f; // s to the next text update
    Player* m_Player = nullptr;
    std::string m_ContactText;
    engine::TaskHandle m_EndTask;
};
