#pragma once
// One difficulty of the difficulty choice: a toggle with the number of robots and the share of wishes needed.
#include <functional>

#include "core/EDifficulty.h"
#include "gui/GUIBehaviour.h"

namespace engine {
class Image;
class Text;
class Toggle;
} // namespace engine

class DifficultyItem : public GUIBehaviour {
public:
    static constexpr int TEXT_ROBOTS = 123; // "{0} robots"
    static constexpr int TEXT_WISHES = 124; // "{0} of the wish list", {0} a share such as "70%"

    EDifficulty Difficulty() const { return m_Difficulty; }
    bool IsSelected() const;
    void Select();
    std::function<void(DifficultyItem*)> Selected;

    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    EDifficulty m_Difficulty = EDifficulty::Normal; // scene data
    engine::Toggle* m_Toggle = nullptr;
    engine::Image* m_HighlightPanel = nullptr;
    engine::Text* m_TextRobots = nullptr;
    engine::Text* m_TextGifts = nullptr;
};
