/*
 * Answers the player's entry by using up one activation, playing a sound and asking the spawn
 * manager for NPCs at one random point or at all of them. CanActivate gates the whole sequence.
 * Nothing here sets the counter back, so the limit spans resets of the trigger.
 */
#include "world/ScriptActivator.h"

#include "audio/AudioManager.h"
#include "core/SceneUtils.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "gameplay/GameplayDirector.h"
#include "gameplay/NPCSpawnPoint.h"
#include "gameplay/SpawnManager.h"
#include "player/Player.h"

REGISTER_COMPONENT(ScriptActivator);

void ScriptActivator::Fields(engine::FieldVisitor& v) {
    Trigger::Fields(v);
    Field(v, "MaxActivations", m_MaxActivations);
    Field(v, "LookAtDirection", m_LookAtDirection);
    Field(v, "SpawnRandom", m_SpawnRandom);
    Field(v, "SpawnPoints", m_SpawnPoints);
    Field(v, "ActivationSound", m_ActivationSound);
}

bool ScriptActivator::CanActivate(const Player* player) const {
    if (m_Activations >= m_MaxActivations) return false;
    // For unit vectors the dot product is the cosine of the angle: 45 degrees gives about 0.71 and
    // passes, 90 gives 0 and fails.
    return !m_LookAtDirection || engine::Math::Dot(Forward(), player->Forward()) >= LOOK_AT_MIN_DOT;
}

void ScriptActivator::OnPlayerEnter(Player* player) {
    if (!CanActivate(player)) return;
    // Counted only after the check, so entering in the wrong direction costs nothing.
    ++m_Activations;
    GameplayDirector* director = GetGameplayDirector();
    if (!director) return;
    AudioManager* audio = director->GetAudioManager();
    SceneUtils::TryPlayOneShot(audio ? audio->Effects() : nullptr, m_ActivationSound);
    SpawnManager* spawner = director->GetSpawnManager();
    if (!spawner || m_SpawnPoints.empty()) return;
    if (m_SpawnRandom) {
        spawner->SpawnNPC(m_SpawnPoints[engine::Random::Range(0, int(m_SpawnPoints.size()))]);
        return;
    }
    for (NPCSpawnPoint* point : m_SpawnPoints)
        spawner->SpawnNPC(point);
}
