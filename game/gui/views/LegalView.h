#pragma once
// The legal dialog of the first start: the player accepts the terms to play.
#include "gui/View.h"

namespace engine {
class Button;
}

class LegalView : public View {
public:
    bool IsAccepted() const { return m_IsAccepted; }
    void OnInitialize() override;
    void OnDeinitialize() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Button* m_ButtonAccept = nullptr;        // scene data
    engine::Button* m_ButtonPrivacyPolicy = nullptr; // scene data
    engine::Button* m_ButtonTermsOfUse = nullptr;    // scene data
    bool m_IsAccepted = false;
};
