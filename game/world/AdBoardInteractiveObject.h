#pragma once
// A poster of the in-game ad service: usable once its content has loaded; a use opens that content.
#include "world/InteractiveObject.h"

class AdPlacement;

class AdBoardInteractiveObject : public InteractiveObject {
public:
    bool IsAdLoaded() const { return m_IsAdLoaded; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialized() override;
    void OnDeinitialized() override;
    bool OnCanInteract(Agent* agent) override;
    void OnInteraction(Agent* agent) override;

private:
    bool m_IsInteractionBlocked = false; // set on the level
    AdPlacement* m_Placement = nullptr;
    bool m_IsAdLoaded = false;
    int m_LoadedListener = -1;
    int m_FailedListener = -1;
};
