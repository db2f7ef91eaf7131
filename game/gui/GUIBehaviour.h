#pragma once
// A HUD control or a smaller widget inside a view: shown, hidden and updated each frame while its object is active.
#include "core/BaseBehaviour.h"

class Frontend;

class GUIBehaviour : public BaseBehaviour {
public:
    bool IsInitialized() const { return m_IsInitialized; }
    Frontend* GetFrontend() const { return m_Frontend; }
    void Initialize(Frontend* frontend);
    void Deinitialize();
    void Show();
    void Hide();

    // Hooks, all empty here. OnUpdate comes from the frame loop while the object is active.
    virtual void OnInitialize() {}
    virtual void OnDeinitialize() {}
    virtual void OnShow() {}
    virtual void OnHide() {}

    void OnDestroy() override;

private:
    bool m_IsInitialized = false;
    Frontend* m_Frontend = nullptr;
};
