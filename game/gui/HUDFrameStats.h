#pragma once
// The development start's frame counter in a corner of the in-game screen: the same frame, load and memory figures
// that --stats prints, over the latest frames, refreshed a few times a second.
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class HUDFrameStats : public engine::Component {
public:
    static constexpr float REFRESH_INTERVAL = 0.5f; // s of real time between refreshes
    static constexpr int REPORT_FRAMES = 120;       // the latest frames the figures cover

    // Puts a counter at the middle of the top edge of this screen canvas, clear of the lives and the boosts.
    static HUDFrameStats* AddTo(engine::SceneObject* screen);

    const engine::Text* Label() const { return m_Text; }

protected:
    void OnUpdate() override;

private:
    engine::Text* m_Text = nullptr;
    float m_RefreshTime = 0.0f; // s of real time until the next refresh
};
