#pragma once
// The level's screen controller: finds the HUD's controls, shows the default ones when the player is placed and
// again after a catch, hides what is on screen when the player is caught (the busted and respawn views then have
// the screen), and turns the scanners' offers into the use and take buttons.
#include <vector>

#include "core/BaseBehaviour.h"
#include "gui/IScreenController.h"

class GUIBehaviour;
class HUDAbilitiesControl;
class HUDBoostsControl;
class HUDInteractionControl;
class HUDLivesControl;
class HUDPickupControl;
class HUDRadar;
class HUDTrapEscapeControl;
class HUDWishCounterControl;
class MessageArg;

class InGameScreen : public BaseBehaviour, public IScreenController {
public:
    static constexpr size_t ITEMS_TO_HIDE_CAPACITY = 8;

    Frontend* GetFrontend() const { return m_Frontend; }
    HUDInteractionControl* InteractionControl() const { return m_HUDInteractionControl; }
    HUDPickupControl* PickupControl() const { return m_HUDPickupControl; }
    HUDWishCounterControl* WishCounter() const { return m_HUDWishCounter; }
    HUDLivesControl* LivesControl() const { return m_HUDLivesControl; }
    HUDAbilitiesControl* AbilitiesControl() const { return m_HUDAbilitiesControl; }
    HUDRadar* RadarControl() const { return m_HUDRadarControl; }
    HUDTrapEscapeControl* TrapEscapeControl() const { return m_HUDTrapEscapeControl; }

    void Initialize(Frontend* frontend) override;
    void Deinitialize() override;
    // Escape or B with no view open: the pause view.
    void OnBack() override;

private:
    void ShowDefaultControls();
    void HideActiveControls();
    void OnPlayerPlaced(const MessageArg& sender, const MessageArg& payload);
    void OnPlayerCatched(const MessageArg& sender, const MessageArg& payload);
    void OnInteractionEnter(const MessageArg& sender, const MessageArg& payload);
    void OnInteractionLeave(const MessageArg& sender, const MessageArg& payload);
    void OnPickupEnter(const MessageArg& sender, const MessageArg& payload);
    void OnPickupLeave(const MessageArg& sender, const MessageArg& payload);
    void OnPauseMenuRequest(const MessageArg& sender, const MessageArg& payload);
    void ShowPauseView();
    void OnTrapTriggered(const MessageArg& sender, const MessageArg& payload);

    Frontend* m_Frontend = nullptr;
    HUDInteractionControl* m_HUDInteractionControl = nullptr;
    HUDPickupControl* m_HUDPickupControl = nullptr;
    HUDWishCounterControl* m_HUDWishCounter = nullptr;
    HUDLivesControl* m_HUDLivesControl = nullptr;
    HUDBoostsControl* m_HUDBoostControl = nullptr;
    HUDAbilitiesControl* m_HUDAbilitiesControl = nullptr;
    HUDRadar* m_HUDRadarControl = nullptr; // a catch never hides it: the scan's marks go when the scan ends
    HUDTrapEscapeControl* m_HUDTrapEscapeControl = nullptr;
    bool m_IsInitialized = false;
    std::vector<GUIBehaviour*> m_ItemsToHide; // the controls hidden by the last catch
};
