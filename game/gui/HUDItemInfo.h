#pragma once
// The name and picture of what the player faces, above the use and take buttons; it pops in and fades away.
#include <string>

#include "gui/GUIBehaviour.h"

namespace engine {
class AudioClip;
class CanvasGroup;
class Image;
class SceneObject;
class Sprite;
class Text;
class TweenSequence;
} // namespace engine

class HUDItemInfo : public GUIBehaviour {
public:
    static constexpr const char* SHOW_SEQUENCE = "InfoShow";

    engine::Text* NameLabel() const { return m_TextName; }
    engine::Image* IconImage() const { return m_Image; }
    // Up and not on its way out.
    bool IsShown() const { return m_IsShown; }

    void Fields(engine::FieldVisitor& v) override;
    void OnInitialize() override;
    void OnShow() override;
    void OnHide() override;
    void Show(const std::string& name, const std::string& description, const engine::Sprite* icon);
    void Hide();

private:
    void SetName(const std::string& name);
    void SetDescription(const std::string& description);
    void SetIcon(const engine::Sprite* icon);

    const engine::AudioClip* m_ShowSound = nullptr; // scene data
    const engine::AudioClip* m_HideSound = nullptr; // scene data
    engine::Text* m_TextName = nullptr;             // "TextName"
    engine::Text* m_TextDescription = nullptr;      // "TextDescription"
    engine::Image* m_Image = nullptr;               // "Image"
    engine::CanvasGroup* m_CanvasGroup = nullptr;
    engine::SceneObject* m_Description = nullptr; // "Description": shown only with a description
    engine::SceneObject* m_Name = nullptr;        // "Name": shown only with a name
    engine::TweenSequence* m_TwenInfoShow = nullptr;
    engine::TweenSequence* m_TweenInfoHide = nullptr;
    bool m_IsShown = false;
};
