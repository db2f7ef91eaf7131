/*
 * Switches a pooled effect and an optional mesh highlight on and off together. The held effect
 * doubles as the on flag, so a repeated Start or Stop does nothing, and a Start that gets no
 * effect leaves the meshes unlit. Owners space out their proximity tests with CheckDue.
 */
#include "world/Highlight.h"

#include "engine/render/MeshRenderer.h"
#include "gameplay/GameplayDirector.h"
#include "player/EffectManager.h"
#include "player/GameplayEffect.h"
#include "player/Player.h"

bool Highlight::IsPlayerNear(const Player& player, const engine::Vector3& position, float range) {
    engine::Vector3 toObject = position - player.Position();
    // In front means up to 90 degrees to either side: a dot product of 0, exactly sideways, still
    // counts.
    return engine::Math::Magnitude(toObject) <= range &&
           engine::Math::Dot(engine::Math::Normalize(player.Forward()), engine::Math::Normalize(toObject)) >= 0.0f;
}

bool Highlight::CheckDue(float dt, float interval) {
    m_CheckTimer -= dt;
    if (m_CheckTimer > 0.0f) return false;
    // Restarts from the full interval and drops the overshoot: with 0.2 s and frames of 0.15 s,
    // checks come every 0.3 s.
    m_CheckTimer = interval;
    return true;
}

void Highlight::Start(GameplayDirector* director, const engine::Template* effect, const engine::Vector3& at,
                      engine::SceneObject* lit) {
    if (m_Effect || !effect) return;
    EffectManager* effects = director ? director->GetEffectManager() : nullptr;
    m_Effect = effects ? effects->GetEffect(effect) : nullptr;
    if (!m_Effect) return;
    m_Effect->Activate(at);
    m_Lit = lit;
    if (m_Lit) engine::MeshRenderer::SetHighlightInChildren(*m_Lit, true);
}

void Highlight::Stop() {
    if (!m_Effect) return;
    m_Effect->Deactivate();
    m_Effect = nullptr;
    if (m_Lit) engine::MeshRenderer::SetHighlightInChildren(*m_Lit, false);
    m_Lit = nullptr;
}
