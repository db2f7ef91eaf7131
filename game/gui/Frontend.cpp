/*
 * Keeps the scene's views in two lists: m_Views holds all of them in hierarchy order, m_Opened
 * those that are open. Initialize must run first, as it fills m_Views and gives each view a
 * callback to OnViewClosed. Opening adds to m_Opened directly, but closing only asks the view; the
 * entry goes when the view reports back, which for a fading view is some frames later. Code that
 * closes views therefore can't assume that the list has already shrunk.
 */
#include "gui/Frontend.h"

#include <algorithm>

#include "core/GameSettings.h"
#include "core/LocalizationManager.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "gameplay/GameplayDirector.h"
#include "gui/GUIBehaviour.h"
#include "gui/IScreenController.h"

REGISTER_COMPONENT(Frontend);

namespace {
constexpr size_t VIEWS_CAPACITY = 16;
constexpr size_t OPENED_CAPACITY = 8;
constexpr size_t BEHAVIOURS_CAPACITY = 32;
} // namespace

void Frontend::Fields(engine::FieldVisitor& v) {
    Field(v, "DefaultView", m_DefaultView);
    Field(v, "WaitForMissionStart", m_WaitForMissionStart);
}

void Frontend::Initialize(IScene* scene) {
    m_Scene = scene;
    engine::SceneObject* o = GetObject();
    m_AudioSource = o->GetComponent<engine::AudioSource>();
    m_GameplayDirector = engine::World::Instance().FindComponent<GameplayDirector>(true);

    m_Views.clear();
    m_Views.reserve(VIEWS_CAPACITY);
    m_Opened.clear();
    m_Opened.reserve(OPENED_CAPACITY);
    o->GetComponentsInChildren(m_Views, true);
    for (View* view : m_Views)
        view->Initialize(this, [this](View* closed) { OnViewClosed(closed); });

    m_Behaviours.clear();
    m_Behaviours.reserve(BEHAVIOURS_CAPACITY);
    o->GetComponentsInChildren(m_Behaviours, true);
    for (GUIBehaviour* behaviour : m_Behaviours)
        behaviour->Initialize(this);

    std::vector<engine::Component*> components;
    o->GetComponentsInChildren(components, true);
    m_ScreenController = nullptr;
    // The controller is found by its interface, so every component is tested; the first match
    // wins, and a scene without one leaves the pointer null.
    for (engine::Component* c : components) {
        if ((m_ScreenController = dynamic_cast<IScreenController*>(c))) break;
    }
    if (m_ScreenController) m_ScreenController->Initialize(this);

    // Opened only after the views, behaviours and screen controller are initialized, so showing it
    // can rely on them.
    if (m_DefaultView) {
        m_DefaultView->Show();
        m_Opened.push_back(m_DefaultView);
    }
    // Comes after the searches and initialization above; Start switches the object on again.
    if (m_WaitForMissionStart) o->SetActive(false);

    // Labels keep their own fonts unless the language brings one.
    if (const LocalizationSettings* language = LocalizationManager::Settings(); language && language->Font) {
        std::vector<engine::Text*> labels;
        o->GetComponentsInChildren(labels, true);
        for (engine::Text* label : labels)
            label->SetFont(language->Font);
    }
}

bool Frontend::IsReadyForActivation() const {
    for (const GUIBehaviour* b : m_Behaviours) {
        if (!b->IsInitialized()) return false;
    }
    for (const View* v : m_Views) {
        if (!v->IsInitialized()) return false;
    }
    return true;
}

void Frontend::Start(IScene* /*scene*/) {
    if (m_WaitForMissionStart) GetObject()->SetActive(true);
}

void Frontend::Deinitialize() {
    m_Opened.clear();
    for (View* view : m_Views)
        view->Deinitialize();
    for (GUIBehaviour* behaviour : m_Behaviours)
        behaviour->Deinitialize();
    if (m_ScreenController) m_ScreenController->Deinitialize();
}

// Compares the exact dynamic type, so asking for a base class doesn't find a view derived from it.
// The static casts in the header's templates rely on this match.
View* Frontend::FindView(const std::type_info& type) const {
    for (View* view : m_Views) {
        if (typeid(*view) == type) return view;
    }
    return nullptr;
}

View* Frontend::ShowView(const std::type_info& type, bool closeOthers) {
    View* view = FindView(type);
    if (!view) return nullptr;
    if (closeOthers) {
        CloseAllViews();
    }
    view->Show();
    // A view that is already listed, such as a dialog shown twice or one still fading out, keeps
    // its single entry.
    if (std::find(m_Opened.begin(), m_Opened.end(), view) == m_Opened.end()) m_Opened.push_back(view);
    return view;
}

View* Frontend::PushView(const std::type_info& type) {
    View* view = FindView(type);
    if (!view) return nullptr;
    view->Show();
    m_Opened.insert(m_Opened.begin(), view);
    return view;
}

// With C above A, a C that closes at once leaves A at index 0, while a fading C leaves A at index
// 1; either way A is shown. If C was the only view, the index is past the end and nothing is
// shown.
void Frontend::Pop() {
    if (m_Opened.empty()) return;
    View* top = m_Opened.front();
    top->Close();
    // A view that fades out stays on top of the list until it has gone; the one below it is shown meanwhile.
    size_t next = !m_Opened.empty() && m_Opened.front() == top && top->IsOpened() ? 1 : 0;
    if (next < m_Opened.size()) m_Opened[next]->Show();
}

void Frontend::CloseView(const std::type_info& type) {
    View* view = FindView(type);
    if (!view) return;
    auto it = std::find(m_Opened.begin(), m_Opened.end(), view);
    if (it != m_Opened.end()) (*it)->Close();
}

void Frontend::CloseAllViews() {
    // From the last entry towards the top; each close takes the view off the list.
    for (size_t i = m_Opened.size(); i-- > 0;) {
        // The index is tested again because a close may take more than one entry off the list.
        if (i < m_Opened.size()) m_Opened[i]->Close();
    }
}

View* Frontend::TopView() const {
    // The views were collected in hierarchy order, which is the order they are drawn in.
    for (size_t i = m_Views.size(); i-- > 0;) {
        if (m_Views[i]->IsOpened()) return m_Views[i];
    }
    return nullptr;
}

namespace {
bool HasWidgets(const View* view) {
    return view->GetObject()->GetComponentInChildren<engine::Selectable>() != nullptr;
}
} // namespace

// Looks at every open view, not just the top one, so a menu under a plain overlay still frees the
// pointer. A view that fades out counts until it has left the list.
bool Frontend::NeedsPointer() const {
    for (const View* view : m_Opened) {
        if (HasWidgets(view)) return true;
    }
    return false;
}

void Frontend::Back() {
    View* top = TopView();
    // A view that doesn't handle the key still stops it here unless it is an overlay; only an
    // overlay lets it through to the screen controller.
    if (top && (top->OnBack() || !top->IsOverlay())) return;
    if (m_ScreenController) m_ScreenController->OnBack();
}

void Frontend::OnUpdate() {
    if (engine::Input::Instance().GetButtonDown("Cancel")) Back();
}

void Frontend::ExitGame() {
    engine::Engine::Instance().Quit();
}

void Frontend::OnViewClosed(View* view) {
    auto it = std::find(m_Opened.begin(), m_Opened.end(), view);
    // The view may be missing from the list, for example after Deinitialize has cleared it.
    if (it != m_Opened.end()) m_Opened.erase(it);
    // The focus went with the closed view: the keys go on in what is on top now.
    engine::EventSystem& events = engine::EventSystem::Current();
    // A selection that is still there is left alone, so closing one view doesn't pull the focus
    // out of another.
    if (events.SelectedObject()) return;
    if (engine::Selectable* first = engine::UISystem::Instance().FirstSelectable()) first->Select();
}
