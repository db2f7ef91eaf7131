#pragma once
// An advertising surface in the level (a poster the in-game ad service fills). The desktop has no such service: its
// content never loads, so nothing is ever shown or opened. The service's events come in through ReportContent*.
#include "core/BaseBehaviour.h"
#include "engine/ui/UIEvent.h"

class AdPlacement : public BaseBehaviour {
public:
    engine::UIEvent<>& ContentLoaded() { return m_ContentLoaded; }
    engine::UIEvent<>& ContentFailed() { return m_ContentFailed; }
    bool IsClickHandling() const { return m_IsClickHandling; }
    void SetClickHandling(bool handling) { m_IsClickHandling = handling; }
    // The player used the surface: the service would open its content now.
    void Interact() { ++m_Interactions; }
    int Interactions() const { return m_Interactions; }

    void ReportContentLoaded() { m_ContentLoaded.Invoke(); }
    void ReportContentFailed() { m_ContentFailed.Invoke(); }

private:
    engine::UIEvent<> m_ContentLoaded;
    engine::UIEvent<> m_ContentFailed;
    bool m_IsClickHandling = true;
    int m_Interactions = 0;
};
