/*
 * Runs the life cycle of a view: Initialize stores the frontend and the close callback, Show and
 * Close switch the object on and off around the OnOpen and OnClose hooks, and Deinitialize forgets
 * both. The audio helpers play through the frontend's source, so without a frontend they do
 * nothing.
 */
#include "gui/View.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "gui/Frontend.h"

void View::Initialize(Frontend* frontend, std::function<void(View*)> onCloseCallback) {
    m_Frontend = frontend;
    m_CloseCallback = std::move(onCloseCallback);
    SetActive(false); // every view starts closed, whatever the scene data says
    OnInitialize();
    m_IsInitialized = true;
}

void View::Deinitialize() {
    OnDeinitialize();
    m_Frontend = nullptr;
    m_CloseCallback = nullptr;
    m_IsInitialized = false;
}

void View::Show() {
    SetActive(true);
    OnOpen();
    m_IsOpened = true;
    // Comes after OnOpen so that a widget selected there keeps the focus, provided it lies inside
    // this view and can be reached.
    TakeFocus();
}

void View::TakeFocus() {
    engine::SceneObject* selected = engine::EventSystem::Current().SelectedObject();
    engine::UISystem& ui = engine::UISystem::Instance();
    if (selected && selected->IsDescendantOf(GetObject()) && ui.IsReachable(*selected)) return;
    if (engine::Selectable* first = ui.FirstSelectable(GetObject())) first->Select();
}

void View::Close() {
    OnClose();
    SetActive(false);
    m_IsOpened = false;
    // Called last, so the callback finds the view already inactive and IsOpened() false.
    if (m_CloseCallback) m_CloseCallback(this);
}

void View::AudioPlay(const engine::AudioClip* clip, float delay) {
    engine::AudioSource* source = m_Frontend ? m_Frontend->GetAudioSource() : nullptr;
    if (!clip || !source) return;
    source->SetClip(clip);
    source->PlayDelayed(delay);
}

void View::AudioPlayOneShot(const engine::AudioClip* clip) {
    engine::AudioSource* source = m_Frontend ? m_Frontend->GetAudioSource() : nullptr;
    if (clip && source) source->PlayOneShot(clip);
}

void View::AudioStop() {
    engine::AudioSource* source = m_Frontend ? m_Frontend->GetAudioSource() : nullptr;
    if (source) source->Stop();
}
