#include "world/TeleportZone.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "gameplay/GameplayDirector.h"
#include "player/Player.h"
#include "world/TeleportPoint.h"

REGISTER_COMPONENT(TeleportZone);

void TeleportZone::Fields(engine::FieldVisitor& v) {
    Trigger::Fields(v);
    Field(v, "Destinations", m_Destinations);
    Field(v, "ActivatedSound", m_ActivatedSound);
}

void TeleportZone::OnInitialize() {
    m_TeleportDestinations.clear();
    for (TeleportPoint* point : m_Destinations) {
        if (point) m_TeleportDestinations.push_back(point);
    }
}

void TeleportZone::OnPlayerEnter(Player* player) {
    if (m_TeleportDestinations.empty()) return;
    TeleportPoint* destination = m_TeleportDestinations[engine::Random::Range(0, int(m_TeleportDestinations.size()))];
    // The whoosh is the player's own, heard the same wherever it lands.
    AudioManager* audio = GetGameplayDirector() ? GetGameplayDirector()->GetAudioManager() : nullptr;
    if (m_ActivatedSound && audio && audio->InteractivesSource())
        audio->InteractivesSource()->PlayOneShot(m_ActivatedSound);
    player->TeleportTo(destination);
}
