#pragma once
// The GUI owner of a scene: finds every view and GUI behaviour under it, initializes them, and opens and closes
// views. Views are found by their exact class. The opened list has its top at index 0: Push puts a view there and
// Pop closes it; Show and ShowDialog add at the end.
#include <typeinfo>
#include <vector>

#include "core/BaseBehaviour.h"
#include "gui/View.h"
#include "scenes/ISceneObject.h"

namespace engine {
class AudioSource;
}
class GameplayDirector;
class GUIBehaviour;
class IScreenController;

class Frontend : public BaseBehaviour, public ISceneObject {
public:
    template <class T> T* Show() { return static_cast<T*>(ShowView(typeid(T), true)); }
    template <class T> T* ShowDialog() { return static_cast<T*>(ShowView(typeid(T), false)); }
    template <class T> T* Push() { return static_cast<T*>(PushView(typeid(T))); }
    template <class T> void Close() { CloseView(typeid(T)); }
    template <class T> T* GetView() const { return static_cast<T*>(FindView(typeid(T))); }
    void Pop();
    void CloseAllViews();
    // Escape or the gamepad's B: the view on top goes back or closes if it takes it; with no view open, or an overlay
    // on top, the screen controller takes it.
    void Back();
    // The open view drawn over the others; none when no view is open.
    View* TopView() const;
    // The scene's screen (the in-game screen in the level, the menu in the start scene); may be none.
    IScreenController* ScreenController() const { return m_ScreenController; }
    // Whether an open view has widgets to point at (buttons, sliders): the desktop pointer is then free.
    bool NeedsPointer() const;
    void ExitGame();

    engine::AudioSource* GetAudioSource() const { return m_AudioSource; }
    GameplayDirector* GetGameplayDirector() const { return m_GameplayDirector; }
    IScene* Scene() const { return m_Scene; }
    const std::vector<GUIBehaviour*>& Behaviours() const { return m_Behaviours; }
    const std::vector<View*>& Opened() const { return m_Opened; }

    void Initialize(IScene* scene) override;
    void Deinitialize() override;
    void Start(IScene* scene) override;
    bool IsReadyForActivation() const override;
    void OnUpdate() override;

    void Fields(engine::FieldVisitor& v) override;
    void SetDefaultView(View* view) { m_DefaultView = view; }
    void SetWaitForMissionStart(bool wait) { m_WaitForMissionStart = wait; }

private:
    View* FindView(const std::type_info& type) const;
    View* ShowView(const std::type_info& type, bool closeOthers);
    View* PushView(const std::type_info& type);
    void CloseView(const std::type_info& type);
    void OnViewClosed(View* view);

    View* m_DefaultView = nullptr;      // scene data: opened at initialization; may be none
    bool m_WaitForMissionStart = false; // scene data: the GUI stays hidden until the scene starts
    GameplayDirector* m_GameplayDirector = nullptr;
    IScene* m_Scene = nullptr;
    std::vector<View*> m_Views;
    std::vector<View*> m_Opened;
    std::vector<GUIBehaviour*> m_Behaviours;
    engine::AudioSource* m_AudioSource = nullptr;
    IScreenController* m_ScreenController = nullptr;
};
