#pragma once
// A question with yes and no; the caller sets its header and description after opening it and waits for Result.
#include "gui/View.h"

namespace engine {
class Button;
}
class LocalizedText;

class YesNoView : public View {
public:
    enum class EResult { Unknown = 0, Yes = 1, No = 2 };

    EResult Result() const { return m_Result; }
    LocalizedText* HeaderText() const { return m_HeaderText; }
    LocalizedText* DescriptionText() const { return m_DescriptionText; }
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;
    // Escape or B answers no.
    bool OnBack() override;

private:
    void Answer(EResult result);

    EResult m_Result = EResult::Unknown;
    engine::Button* m_ButtonAccept = nullptr;
    engine::Button* m_ButtonDecline = nullptr;
    LocalizedText* m_HeaderText = nullptr;
    LocalizedText* m_DescriptionText = nullptr;
};
