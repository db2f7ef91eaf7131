#pragma once
// Asks whether ads may be chosen with data about the device.
#include "core/UserSettings.h"
#include "gui/View.h"

namespace engine {
class Button;
}

class AdsConsentView : public View {
public:
    EAdsConsent Consent() const { return m_Consent; }
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Answer(EAdsConsent consent);

    EAdsConsent m_Consent = EAdsConsent::Unknown;
    engine::Button* m_ButtonAccept = nullptr;
    engine::Button* m_ButtonReject = nullptr;
};
