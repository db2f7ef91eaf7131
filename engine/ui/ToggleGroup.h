#pragma once
// Toggles of which at most one is on (exactly one unless switching all off is allowed).
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_AllowSwitchOff = on; }
    bool AnyTogglesOn() const;
    // The first toggle that is on, or none.
    Toggle* FirstActiveToggle() const;
    void ActiveToggles(std::vector<Toggle*>& out) const;
    // Turns every other toggle off (their listeners are called when `notify`).
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void SetAllTogglesOff(bool notify = true);
    // Without switching off, one toggle is on: the first one when none is.
    void EnsureValidState();

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    const std::vector<Toggle*>& Toggles() const { return m_Toggles; }

    void Fields(FieldVisitor& v) override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool m_AllowSwitchOff = false;
    std::vector<Toggle*> m_Toggles;
};

} // namespace engine
