#pragma once
// A full-screen panel or dialog (menus, pause, busted, game over, ...). A view is open while its object is active;
// the frontend opens and closes views.
#include <functional>

#include "core/BaseBehaviour.h"

namespace engine {
class AudioClip;
}
class Frontend;

class View : public BaseBehaviour {
public:
    Frontend* GetFrontend() const { return m_Frontend; }
    bool IsOpened() const { return m_IsOpened; }
    bool IsInitialized() const { return m_IsInitialized; }

    void Initialize(Frontend* frontend, std::function<void(View*)> onCloseCallback);
    void Deinitialize();
    void Show();
    // Closes the view. Kinds that take a while to close (a fade-out) override it and end in View::Close; the
    // frontend closes through this one, so their own close runs whichever way they are closed.
    virtual void Close();

    // Hooks, all empty here. OnUpdate comes from the frame loop while the view is open.
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OnInitialize() {}
    virtual void OnDeinitialize() {}
    // Escape or the gamepad's B while the view is on top; true when the view took it (went back or closed). Views
    // do not by default: a dialog that needs an answer stays until it has one.
    virtual bool OnBack() { return false; }
    // An overlay asks nothing of the player (the start of a game): Escape or B over it goes to the screen as if no
    // view were open.
    virtual bool IsOverlay() const { return false; }

protected:
    void AudioPlay(const engine::AudioClip* clip, float delay);
    void AudioPlayOneShot(const engine::AudioClip* clip);
    void AudioStop();

private:
    // Keyboard and gamepad players start on the view's first widget, unless its opening chose one of its own.
    void TakeFocus();

    Frontend* m_Frontend = nullptr;
    bool m_IsOpened = false;
    bool m_IsInitialized = false;
    std::function<void(View*)> m_CloseCallback;
};
