/*
 * Grows a radius around the owner every frame and, at intervals, sends a radar contact for guards
 * newly inside it. The wave and the ability end separately: the wave stops once a pass finds the
 * radius beyond the range, while OnDeactivate tells the radar that the scan is over.
 */
#include "player/AbilityScan.h"

#include <algorithm>

#include "ai/Enemy.h"
#include "core/AbilitySettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SceneUtils.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "player/AbilityObjectScan.h"
#include "player/Player.h"

AbilityScan::AbilityScan(const AbilitySettings* settings, Agent* owner, AbilityObjectScan* object)
    : Ability(settings, owner), m_AbilityObject(object) {
    m_Targets.reserve(TARGETS_CAPACITY);
}

void AbilityScan::OnActivate() {
    if (m_IsScanRunning) return;
    m_Targets.clear();
    m_IsScanRunning = true;
    m_ScanRadius = 0.0f;
    m_NextScanTime = 0.0f;
    if (m_AbilityObject) {
        m_AbilityObject->Activate();
        m_AbilityObject->GetTransform().SetLocalScale(engine::Vector3(1.0f));
    }
    SceneUtils::TryPlayOneShot(Owner()->Audio(), Settings()->ActivationSound);
}

void AbilityScan::OnUpdate(float deltaTime) {
    if (!m_IsScanRunning) return;
    m_ScanRadius += SCAN_SPEED * deltaTime;
    m_NextScanTime -= deltaTime;
    if (m_AbilityObject) m_AbilityObject->GetTransform().SetLocalScale(engine::Vector3(m_ScanRadius));
    if (m_NextScanTime > 0.0f) return;
    m_NextScanTime = SCAN_INTERVAL;
    // The range is tested only on a pass. At 50 m/s the radius grows about 5 m in the 0.1 s
    // between passes, and the pass that finds it too large ends the wave without scanning.
    if (m_ScanRadius > Settings()->Range) {
        StopWave();
        return;
    }
    Scan();
}

void AbilityScan::Scan() {
    GameplayDirector* director = Owner()->GetGameplayDirector();
    if (!director) return;
    for (Enemy* guard : director->Enemies()) {
        if (engine::Math::Distance(guard->Position(), Owner()->Position()) > m_ScanRadius) continue;
        if (std::find(m_Targets.begin(), m_Targets.end(), guard) != m_Targets.end()) continue;
        m_Targets.push_back(guard);
        Messages::Send(MessageID::Radar::Contact, this, guard);
    }
}

void AbilityScan::StopWave() {
    m_IsScanRunning = false;
    m_ScanRadius = 0.0f;
    if (m_AbilityObject) m_AbilityObject->Deactivate();
}

void AbilityScan::OnDeactivate() {
    StopWave();
    // The payload is true only for a paralysed player; for an owner of another class the cast
    // gives null and the flag is false.
    const auto* player = dynamic_cast<const Player*>(Owner());
    Messages::Send(MessageID::Radar::Disabled, this, MessageArg::Bool(player && player->IsParalyzed()));
}
