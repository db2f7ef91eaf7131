#pragma once
// The main menu's options: personalised ads on or off, the terms, the privacy policy and the contact page.
#include <vector>

#include "engine/scene/Task.h"
#include "gui/View.h"
#include "gui/views/OptionsListItem.h"

namespace engine {
class Button;
}

class MainMenuOptionsView : public View {
public:
    static constexpr size_t ITEMS_CAPACITY = 4;

    const std::vector<OptionsListItem*>& Items() const { return m_Items; }
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnOpen() override;
    bool OnBack() override;

private:
    void OnItemClicked(OptionsListItem* item);
    // Only the consent entry that changes the stored choice is offered: switch on while it is not on, and off.
    void UpdateConsentItems();
    OptionsListItem* FirstOfType(EOptionsType type) const;
    engine::Task AskConsent();
    engine::Task AskDisableConsent();

    engine::Button* m_ButtonExit = nullptr;
    std::vector<OptionsListItem*> m_Items;
    engine::TaskHandle m_Question; // the consent dialog being waited on
};
