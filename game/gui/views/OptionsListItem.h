#pragma once
// One entry of the main menu's options list: an icon, a name, an optional description, and what a click on it does.
#include <functional>
#include <span>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Button;
class Image;
class Sprite;
} // namespace engine
class LocalizedText;

enum class EOptionsType {
    None = 0,
    EnablePersonalisedAds = 1,
    DisablePersonalisedAds = 2,
    TermsAndConditions = 3,
    PrivacyPolicy = 4,
    ContactUs = 5,
};

inline std::span<const engine::EnumEntry> EnumTable(EOptionsType) {
    static constexpr engine::EnumEntry TABLE[] = {
        {"None", int(EOptionsType::None)},
        {"EnablePersonalisedAds", int(EOptionsType::EnablePersonalisedAds)},
        {"DisablePersonalisedAds", int(EOptionsType::DisablePersonalisedAds)},
        {"TermsAndConditions", int(EOptionsType::TermsAndConditions)},
        {"PrivacyPolicy", int(EOptionsType::PrivacyPolicy)},
        {"ContactUs", int(EOptionsType::ContactUs)},
    };
    return TABLE;
}

class OptionsListItem : public engine::Component {
public:
    EOptionsType Type() const { return m_Type; }
    // Called by the list's view: a click on the item's button calls `onClick` with the item.
    // Its widgets are found also while the list is closed (inactive).
    void Initialize(std::function<void(OptionsListItem*)> onClick);
    void Deinitialize();

    void Fields(engine::FieldVisitor& v) override;

private:
    EOptionsType m_Type = EOptionsType::None;   // scene data
    const engine::Sprite* m_Icon = nullptr;     // scene data
    int m_NameID = 0;                           // scene data: text id
    int m_DescriptionID = 0;                    // scene data: text id; 0 hides the description
    LocalizedText* m_TextName = nullptr;        // "TextHeader"
    LocalizedText* m_TextDescription = nullptr; // "TextDescription"
    engine::Image* m_IconImage = nullptr;       // "Image"
    std::function<void(OptionsListItem*)> m_OnClick;
    engine::Button* m_Button = nullptr; // on the item's own object
};
