/*
 * Shows the player's lives as a row of life items. Three player messages lead to the same refresh,
 * which ignores their contents and reads the current numbers from the gameplay director, so the
 * row can't drift from the real count.
 */
#include "gui/HUDLivesControl.h"

#include "core/MessageID.h"
#include "core/Messages.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/HUDLifeItem.h"

REGISTER_COMPONENT(HUDLivesControl);

void HUDLivesControl::OnInitialize() {
    HUDControl::OnInitialize();
    Messages::Subscribe(MessageID::Player::Spawned, this, &HUDLivesControl::OnLivesMessage);
    Messages::Subscribe(MessageID::Player::Respawned, this, &HUDLivesControl::OnLivesMessage);
    Messages::Subscribe(MessageID::Player::LivesChanged, this, &HUDLivesControl::OnLivesMessage);
    m_Lives.clear();
    GetObject()->GetComponentsInChildren(m_Lives, true);
    // Sets the row right away, without waiting for a first message.
    Refresh();
}

void HUDLivesControl::OnDeinitialize() {
    Messages::Unsubscribe(MessageID::Player::Spawned, this, &HUDLivesControl::OnLivesMessage);
    Messages::Unsubscribe(MessageID::Player::Respawned, this, &HUDLivesControl::OnLivesMessage);
    Messages::Unsubscribe(MessageID::Player::LivesChanged, this, &HUDLivesControl::OnLivesMessage);
}

void HUDLivesControl::OnLivesMessage(const MessageArg& /*sender*/, const MessageArg& /*payload*/) {
    Refresh();
}

void HUDLivesControl::Refresh() {
    GameplayDirector* director = GetFrontend() ? GetFrontend()->GetGameplayDirector() : nullptr;
    // Without a frontend or director both numbers are 0, which hides the whole row.
    int lives = director ? director->Lives() : 0;
    // The director may read the game's number of lives after the HUD started, so it is applied on each refresh.
    int maxLives = director ? director->MaxLives() : 0;
    for (size_t k = 0; k < m_Lives.size(); ++k) {
        // With 2 lives of 3, items 0 and 1 are filled, item 2 is empty and any further ones are
        // hidden.
        m_Lives[k]->GetObject()->SetActive(int(k) < maxLives);
        m_Lives[k]->SetFilled(lives >= int(k) + 1);
    }
}
