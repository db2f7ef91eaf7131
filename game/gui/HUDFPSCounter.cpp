/*
 * Averages the frame rate over a short interval and writes it as a whole number, but switches
 * itself off both when initialized and when shown.
 */
#include "gui/HUDFPSCounter.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(HUDFPSCounter);

void HUDFPSCounter::Fields(engine::FieldVisitor& v) {
    Field(v, "UpdateInterval", updateInterval);
}

void HUDFPSCounter::OnInitialize() {
    m_Text = GetObject()->GetComponentInChildren<engine::Text>(false);
    timeleft = updateInterval;
    SetActive(false);
}

void HUDFPSCounter::OnShow() {
    SetActive(false);
}

void HUDFPSCounter::OnUpdate() {
    float dt = engine::Time::DeltaTime();
    if (dt <= 0.0f) return;
    timeleft -= dt;
    // The frame time is scaled, so the time scale is divided by it to get the real rate: at scale
    // 0.5, a step of 0.01 s gives 50. A zero step has already returned above.
    accum += engine::Time::TimeScale() / dt;
    ++frames;
    if (timeleft > 0.0f) return;
    if (m_Text) m_Text->SetText(std::to_string(int(accum / float(frames))));
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
}
