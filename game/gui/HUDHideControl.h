#pragma once
// The hide button, shown while the player stands where it can hide: a press goes into the hiding place, the next
// one comes out again; its picture says which of the two it does.
#include "gui/HUDButtonControl.h"

class IHidingPlace;

class HUDHideControl : public HUDButtonControl {
public:
    IHidingPlace* HidingPlace() const { return m_HidingPlace; }

    void OnInitialize() override;
    void OnShow() override;
    void OnHide() override;
    void OnButtonClicked() override;
    void Show(IHidingPlace* hidingPlace);

private:
    void ShowHidden(bool isHidden);

    engine::Image* m_ImageHide = nullptr;   // "ImageHide": the press hides
    engine::Image* m_ImageUnhide = nullptr; // "ImageUnhide": the press comes out
    IHidingPlace* m_HidingPlace = nullptr;  // the place whose area the player is in
};
