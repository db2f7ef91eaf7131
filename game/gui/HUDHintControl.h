#pragma once
// The panel that says why a take or a use was refused: a header and the items or objects still missing.
#include <span>
#include <vector>

#include "gui/HUDControl.h"

namespace engine {
class AudioClip;
class Template;
class Text;
} // namespace engine
class HUDHintItem;
class IHintItem;

class HUDHintControl : public HUDControl {
public:
    static constexpr size_t POOL_CAPACITY = 4;

    engine::Text* Header() const { return m_TextHeader; }
    const std::vector<HUDHintItem*>& Items() const { return m_HintItems; }
    // Items of the pool on show.
    size_t ShownCount() const;

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnShow() override;
    void Show(const IHintItem& hint);
    void Show(std::span<const IHintItem* const> items);
    void Hide();

private:
    void HideItems();
    int HeaderTextID(const IHintItem& first, bool plural) const;
    void Open(const IHintItem& first, bool plural);

    const engine::AudioClip* m_Sound = nullptr;
    int m_MissingItemTextIDSingular = 8000;
    int m_MissingItemTextIDPlural = 8001;
    int m_InteractionTextIDSingular = 8002;
    int m_InteractionTextIDPlural = 8003;
    const engine::Template* m_ItemTemplate = nullptr; // scene data: a line more when the list is longer than the pool
    engine::Text* m_TextHeader = nullptr;             // "TextHeader"
    std::vector<HUDHintItem*> m_HintItems;            // the pool, never shrinks
};
