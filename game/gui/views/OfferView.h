#pragma once
// A machine's offer: its goods for a number of collected items or for a watched rewarded ad. The game is paused
// while it is open; the machine waits until the view has a result. Closed any other way than by its own buttons
// (a pause, another view), it ends canceled, so nothing is granted or paid by accident.
#include <string>
#include <string_view>

#include "gui/View.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
} // namespace engine
class HUDBuyButton;
class LocalizedText;

class OfferView : public View {
public:
    static constexpr float AVAILABILITY_CHECK_INTERVAL = 1.0f; // s of real time

    enum class EResultType { None = 0, Active = 1, Canceled = 2, FinishedAdd = 3, FinishedBought = 4 };

    EResultType Result() const { return m_Result; }
    // Fills the open view: the goods' icon, title and description, and the price in items of `paymentID`.
    void Show(const engine::Sprite* icon, int headerID, std::string_view text, std::string_view paymentID, int cost,
              bool canBuy);

    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    // Escape or the gamepad's B declines the offer.
    bool OnBack() override;

private:
    void UpdateAdAvailability();
    void Finish(EResultType result);

    EResultType m_Result = EResultType::None;
    engine::Button* m_ButtonPlayAd = nullptr;
    HUDBuyButton* m_ButtonBuy = nullptr;
    engine::Button* m_ButtonCancel = nullptr;
    engine::Text* m_Text = nullptr;
    LocalizedText* m_TextHeader = nullptr;
    engine::Image* m_Image = nullptr;
    LocalizedText* m_TextAdNotAvailable = nullptr;
    float m_Timer = 0.0f; // s of real time to the next availability check
    int m_BuyListener = -1;
    bool m_IsWaitingForAd = false;
};
