#pragma once
// The level's screen controller: finds the HUD's controls, shows the default ones when the player is placed and
// again after a catch, hides what is on screen when the player is caught (the busted and respawn views then have
// the screen), and turns the game's messages into the buttons, the crosshair, and the message line.
#include <vector>

#include "core/BaseBehaviour.h"
#include "gui/IScreenController.h"

class GUIBehaviour;
class HUDAbilitiesControl;
class HUDAlertControl;
class HUDAttackControl;
class HUDBoostsControl;
class HUDCrosshairControl;
class HUDDropControl;
class HUDHideControl;
class HUDInteractionControl;
class HUDItemCounter;
class HUDJoystickControl;
class HUDLivesControl;
class HUDMessageControl;
class HUDPauseControl;
class HUDPickupControl;
class HUDRadar;
class HUDTrapEscapeControl;
class HUDWishCounterControl;
class MessageArg;

class InGameScreen : public BaseBehaviour, public IScreenController {
public:
    static constexpr size_t ITEMS_TO_HIDE_CAPACITY = 8;
    static constexpr size_t IGNORED_CAPACITY = 4;
    static constexpr const char* COIN_COUNTER_NAME = "HUDCoinCounter";
    static constexpr float ACTIVATION_TEXT_SECONDS = 3.0f;
    static constexpr float KNOCKED_DOWN_TEXT_SECONDS = 5.0f;

    Frontend* GetFrontend() const { return m_Frontend; }
    HUDHideControl* HideControl() const { return m_HUDHideControl; }
    HUDMessageControl* MessageControl() const { return m_HUDMessageControl; }
    HUDPauseControl* PauseControl() const { return m_HUDPauseControl; }
    HUDInteractionControl* InteractionControl() const { return m_HUDInteractionControl; }
    HUDDropControl* DropControl() const { return m_HUDDropControl; }
    HUDCrosshairControl* CrosshairControl() const { return m_HUDCrosshairControl; }
    HUDPickupControl* PickupControl() const { return m_HUDPickupControl; }
    HUDWishCounterControl* WishCounter() const { return m_HUDWishCounter; }
    HUDLivesControl* LivesControl() const { return m_HUDLivesControl; }
    HUDAlertControl* AlertControl() const { return m_HUDAlertControl; }
    HUDAbilitiesControl* AbilitiesControl() const { return m_HUDAbilitiesControl; }
    HUDRadar* RadarControl() const { return m_HUDRadarControl; }
    HUDTrapEscapeControl* TrapEscapeControl() const { return m_HUDTrapEscapeControl; }
    HUDItemCounter* CoinCounter() const { return m_HUDCoinCounterControl; }
    HUDJoystickControl* JoystickControl() const { return m_HUDJoystickControl; }
    bool IsTouchInput() const { return m_IsTouchInput; }

    void Initialize(Frontend* frontend) override;
    void Deinitialize() override;
    // Escape or B with no view open: the pause view.
    void OnBack() override;

private:
    void Subscriptions(bool subscribe);
    void ShowDefaultControls();
    void HideActiveControls();
    void OnPlayerPlaced(const MessageArg& sender, const MessageArg& payload);
    void OnPlayerCatched(const MessageArg& sender, const MessageArg& payload);
    void OnHidingAreaEnter(const MessageArg& sender, const MessageArg& payload);
    void OnHidingAreaLeave(const MessageArg& sender, const MessageArg& payload);
    void OnGameMessage(const MessageArg& sender, const MessageArg& payload);
    void OnDropItemRequest(const MessageArg& sender, const MessageArg& payload);
    void OnInteractionEnter(const MessageArg& sender, const MessageArg& payload);
    void OnInteractionActivated(const MessageArg& sender, const MessageArg& payload);
    void OnInteractionLeave(const MessageArg& sender, const MessageArg& payload);
    void OnPickupEnter(const MessageArg& sender, const MessageArg& payload);
    void OnPickupLeave(const MessageArg& sender, const MessageArg& payload);
    void OnItemTaken(const MessageArg& sender, const MessageArg& payload);
    void OnItemDropped(const MessageArg& sender, const MessageArg& payload);
    void OnEnemyKnockedDown(const MessageArg& sender, const MessageArg& payload);
    void OnPauseMenuRequest(const MessageArg& sender, const MessageArg& payload);
    void OnTouchInitialized(const MessageArg& sender, const MessageArg& payload);
    void ShowPauseView();
    void OnTrapTriggered(const MessageArg& sender, const MessageArg& payload);

    Frontend* m_Frontend = nullptr;
    HUDHideControl* m_HUDHideControl = nullptr;
    HUDMessageControl* m_HUDMessageControl = nullptr;
    HUDPauseControl* m_HUDPauseControl = nullptr;
    HUDInteractionControl* m_HUDInteractionControl = nullptr;
    HUDDropControl* m_HUDDropControl = nullptr;
    HUDAttackControl* m_HUDAttackControl = nullptr;
    HUDCrosshairControl* m_HUDCrosshairControl = nullptr;
    HUDPickupControl* m_HUDPickupControl = nullptr;
    HUDWishCounterControl* m_HUDWishCounter = nullptr;
    HUDLivesControl* m_HUDLivesControl = nullptr;
    HUDAlertControl* m_HUDAlertControl = nullptr;
    HUDAbilitiesControl* m_HUDAbilitiesControl = nullptr;
    HUDRadar* m_HUDRadarControl = nullptr; // a catch never hides it: the scan's marks go when the scan ends
    HUDTrapEscapeControl* m_HUDTrapEscapeControl = nullptr; // shown by a trap's trigger message
    HUDBoostsControl* m_HUDBoostControl = nullptr;
    HUDItemCounter* m_HUDCoinCounterControl = nullptr; // the item counter named "HUDCoinCounter"
    HUDJoystickControl* m_HUDJoystickControl = nullptr;
    bool m_IsInitialized = false;
    bool m_IsTouchInput = false;                    // the game is steered on the touch screen
    std::vector<GUIBehaviour*> m_ItemsToHide;       // the controls hidden by the last catch
    std::vector<GUIBehaviour*> m_IgnoredBehaviours; // controls a catch never hides: the radar
};
