/*
 * Copies the non-null destinations into a second list at initialization, then sends an entering
 * player to a random one of them. A missing scene or frontend costs only the sound, while an empty
 * list means neither sound nor teleport.
 */
#include "world/TeleportZone.h"

#include "core/SceneUtils.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "player/Player.h"
#include "scenes/GameScene.h"
#include "world/TeleportPoint.h"

REGISTER_COMPONENT(TeleportZone);

void TeleportZone::Fields(engine::FieldVisitor& v) {
    Trigger::Fields(v);
    Field(v, "Destinations", m_Destinations);
    Field(v, "ActivatedSound", m_ActivatedSound);
}

void TeleportZone::OnInitialize() {
    // Emptied first so that another initialization rebuilds the list instead of doubling it. A
    // point listed twice stays twice and so has two chances in the draw.
    m_TeleportDestinations.clear();
    for (TeleportPoint* point : m_Destinations) {
        if (point) m_TeleportDestinations.push_back(point);
    }
}

void TeleportZone::OnPlayerEnter(Player* player) {
    if (m_TeleportDestinations.empty()) return;
    TeleportPoint* destination = m_TeleportDestinations[engine::Random::Range(0, int(m_TeleportDestinations.size()))];
    // The whoosh is the player's own, heard the same wherever it lands.
    GameScene* scene = GetGameplayDirector() ? GetGameplayDirector()->Scene() : nullptr;
    Frontend* frontend = scene ? scene->GetFrontend() : nullptr;
    SceneUtils::TryPlayOneShot(frontend ? frontend->GetAudioSource() : nullptr, m_ActivatedSound);
    player->TeleportTo(destination);
}
