#include "gui/GUIBehaviour.h"

#include "engine/scene/SceneObject.h"

void GUIBehaviour::Initialize(Frontend* frontend) {
    m_Frontend = frontend;
    OnInitialize();
    m_IsInitialized = true;
}

void GUIBehaviour::Deinitialize() {
    OnDeinitialize();
    m_IsInitialized = false;
}

void GUIBehaviour::Show() {
    SetActive(true);
    OnShow();
}

void GUIBehaviour::Hide() {
    SetActive(false);
    OnHide();
}

void GUIBehaviour::OnDestroy() {
    // The frontend usually deinitialized us already when the scene was left; once is enough.
    if (m_IsInitialized) Deinitialize();
}
