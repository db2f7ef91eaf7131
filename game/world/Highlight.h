#pragma once
// The glow that tells the player something can be used or taken: an effect from the director's pool (and, for the
// objects that ask for it, their meshes lit up) while the player is near and facing it. Objects check it a few times
// a second, not every frame.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Template;
} // namespace engine
class GameplayDirector;
class GameplayEffect;
class Player;

class Highlight {
public:
    // Whether `position` is within `range` m of the player and in front of it.
    static bool IsPlayerNear(const Player& player, const engine::Vector3& position, float range);

    bool IsOn() const { return m_Effect != nullptr; }
    // Counts `dt` s down; true when a check is due, after which the next waits `interval` s.
    bool CheckDue(float dt, float interval);
    // The next check waits `interval` s from now.
    void DelayCheck(float interval) { m_CheckTimer = interval; }
    // The effect from the director's pool at `at`, and the meshes under `lit` highlighted when one is given; nothing
    // when it is on already or the pool has none to give.
    void Start(GameplayDirector* director, const engine::Template* effect, const engine::Vector3& at,
               engine::SceneObject* lit);
    void Stop();

private:
    GameplayEffect* m_Effect = nullptr;   // from the director's pool while on
    engine::SceneObject* m_Lit = nullptr; // whose meshes it lit
    float m_CheckTimer = 0.0f;            // s to the next check
};
