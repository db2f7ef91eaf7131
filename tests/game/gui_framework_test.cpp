// The GUI framework: the frontend's opened list, readiness, fades, HUD controls and event buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/EventButton.h"
#include "gui/FadingTextView.h"
#include "gui/Frontend.h"
#include "gui/GUIBehaviour.h"
#include "gui/HUDControl.h"
#include "gui/IScreenController.h"
#include "gui/views/GameplayStartView.h"
#include "scenes/IScene.h"
#include "support/WorldFixture.h"

namespace {

// Builds a small GUI by hand, two views and a behaviour under a root that carries the frontend,
// and drives it through the frontend's calls, injected input and stepped frames. The views write
// each opening, closing and deinitialization to this log, so the tests can check order as well as
// outcome; they clear it just before the call in question. The fixture leaves the frontend
// uninitialized, because Initialize collects the views and a test may want to add its own first.
// Being global, the log can still be read when the objects that wrote to it are gone.
std::vector<std::string> g_Log;

// Logs under a name that each subclass supplies, so one class serves for all views and entries
// read like "A.open".
class LoggedView : public View {
public:
    void OnOpen() override { g_Log.push_back(Name() + ".open"); }
    void OnClose() override { g_Log.push_back(Name() + ".close"); }
    void OnDeinitialize() override { g_Log.push_back(Name() + ".deinitialize"); }
    virtual std::string Name() const = 0;
};
class ViewA : public LoggedView {
    std::string Name() const override { return "A"; }
};
class ViewB : public LoggedView {
    std::string Name() const override { return "B"; }
};
// Derived from ViewA on purpose: a lookup by cast would accept it where ViewA is asked for, a
// lookup by exact class does not.
class ViewC : public ViewA {
    std::string Name() const override { return "C"; }
};
// A view that closes on Escape, as the menu's own views do.
class ViewBack : public LoggedView {
    std::string Name() const override { return "Back"; }
    bool OnBack() override {
        Close();
        return true;
    }
};
// A component as well as a screen controller, so it can sit on the frontend's own object. It
// counts the back requests that no view took.
class Screen : public engine::Component, public IScreenController {
public:
    int backs = 0;
    void Initialize(Frontend*) override {}
    void Deinitialize() override {}
    void OnBack() override { ++backs; }
};

// Stands for any GUI behaviour that is not a view. The two numbers can be read while it lives; the
// log entry serves after that.
class Counter : public GUIBehaviour {
public:
    int updates = 0;
    int deinitializations = 0;
    void OnUpdate() override { ++updates; }
    void OnDeinitialize() override {
        ++deinitializations;
        g_Log.push_back("counter.deinitialize"); // outlives the counter
    }
};

class GuiFrameworkTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Kept apart from SetUp because one test needs a second, fresh GUI halfway through.
        MakeGui();
    }
    // A live scene with two views and a GUI behaviour under a frontend that is not initialized yet.
    void MakeGui() {
        // The log is shared by all tests in the process, so entries from an earlier GUI must go
        // first.
        g_Log.clear();
        m_Scene = engine::World::Instance().AddScene(engine::World::Instance().NewScene("Menu"));
        m_Scene->GoLive();
        m_Root = m_Scene->CreateObject("GUI");
        m_A = m_Scene->CreateObject("A", m_Root)->AddComponent<ViewA>();
        m_B = m_Scene->CreateObject("B", m_Root)->AddComponent<ViewB>();
        m_Counter = m_Scene->CreateObject("Counter", m_Root)->AddComponent<Counter>();
        m_Frontend = m_Root->AddComponent<Frontend>();
    }
    // The order of this list carries meaning: ShowDialog adds at the end, Push puts its view at
    // index 0, and Pop closes index 0.
    std::vector<View*> Opened() const { return m_Frontend->Opened(); }

    engine::Scene* m_Scene = nullptr;
    engine::SceneObject* m_Root = nullptr;
    Frontend* m_Frontend = nullptr;
    ViewA* m_A = nullptr;
    ViewB* m_B = nullptr;
    Counter* m_Counter = nullptr;
};

TEST_F(GuiFrameworkTest, OpenedListFollowsShowDialogPushAndPop) {
    // Views added to the scene after this call would not be among those collected here.
    m_Frontend->Initialize(nullptr);
    EXPECT_FALSE(m_A->GetObject()->ActiveSelf()) << "views start closed";

    // Show while open: closed and opened again, alone in the list.
    m_Frontend->Show<ViewA>();
    g_Log.clear();
    m_Frontend->Show<ViewA>();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"A.close", "A.open"}));
    EXPECT_EQ(Opened(), (std::vector<View*>{m_A}));

    // A dialog on top; Pop closes index 0 (A), not B, and opens B again.
    m_Frontend->ShowDialog<ViewB>();
    EXPECT_EQ(Opened(), (std::vector<View*>{m_A, m_B}));
    g_Log.clear();
    // Shows that Pop goes by the list and not by what was opened last: the dialog B came later but
    // sits at index 1.
    m_Frontend->Pop();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"A.close", "B.open"}));
    EXPECT_EQ(Opened(), (std::vector<View*>{m_B}));

    // Push goes to the top; Pop re-opens the one below although it stayed open.
    m_Frontend->Push<ViewA>();
    EXPECT_EQ(Opened(), (std::vector<View*>{m_A, m_B}));
    EXPECT_TRUE(m_B->IsOpened());
    g_Log.clear();
    // B gets a second open without a close in between, so a view's OnOpen must bear being called
    // while it is open.
    m_Frontend->Pop();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"A.close", "B.open"}));

    // Pushing an open view twice gives two entries; closing removes the first only.
    m_Frontend->Push<ViewB>();
    EXPECT_EQ(Opened(), (std::vector<View*>{m_B, m_B}));
    // One entry is left, so B still counts as opened in the list.
    m_Frontend->Close<ViewB>();
    EXPECT_EQ(Opened(), (std::vector<View*>{m_B}));
    m_Frontend->CloseAllViews();
    EXPECT_TRUE(Opened().empty());
    // With nothing open this has to do nothing.
    m_Frontend->Pop();
}

TEST_F(GuiFrameworkTest, ViewsAreMatchedByTheirExactClass) {
    m_Scene->CreateObject("C", m_Root)->AddComponent<ViewC>();
    // Moved out of the frontend's tree before Initialize, so A is not collected and the subclass C
    // is the one candidate left.
    m_Root->FindChild("A")->SetParent(m_Scene->CreateObject("Elsewhere"));
    m_Frontend->Initialize(nullptr);
    EXPECT_EQ(m_Frontend->Show<ViewA>(), nullptr) << "a subclass does not stand for its base";
    EXPECT_NE(m_Frontend->Show<ViewC>(), nullptr);
    // A single entry: the failed request for ViewA has opened nothing.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"C.open"}));
}

TEST_F(GuiFrameworkTest, ReadinessWaitsForEveryBehaviourAndView) {
    EXPECT_TRUE(m_Frontend->IsReadyForActivation()) << "nothing collected yet";
    m_Frontend->Initialize(nullptr);
    EXPECT_TRUE(m_Frontend->IsReadyForActivation());
    // Being deinitialized is not the same as having collected nothing: the frontend was ready
    // before its first Initialize but is not ready now.
    m_Frontend->Deinitialize();
    EXPECT_FALSE(m_Frontend->IsReadyForActivation());
    EXPECT_FALSE(m_A->IsInitialized());
}

// Views and GUI behaviours are deinitialized once: by the frontend when the scene is left, or, when it did not,
// as their objects go.
TEST_F(GuiFrameworkTest, EachViewAndBehaviourIsDeinitializedOnce) {
    // The first pass deinitializes through the frontend and then unloads, which must not do it
    // again; the second leaves it all to the unload.
    for (bool byFrontend : {true, false}) {
        if (!m_Scene) MakeGui(); // a fresh scene for the second way
        m_Frontend->Initialize(nullptr);
        if (byFrontend) m_Frontend->Deinitialize();
        // Read before the unload, while the counter still exists.
        EXPECT_EQ(m_Counter->deinitializations, byFrontend ? 1 : 0);
        engine::World::Instance().UnloadScene(m_Scene);
        // Tells the next pass to build a new GUI, as all the fixture's pointers belong to the
        // scene that is going.
        m_Scene = nullptr;
        // A frame for the unload to finish before the entries are counted.
        Step();
        auto count = [](const std::string& entry) { return std::count(g_Log.begin(), g_Log.end(), entry); };
        EXPECT_EQ(count("counter.deinitialize"), 1) << (byFrontend ? "frontend first" : "only the unload");
        // After the unload alone, the views are held to at most one entry; after the frontend, to
        // exactly one.
        for (const char* view : {"A.deinitialize", "B.deinitialize"}) {
            EXPECT_LE(count(view), 1) << view;
            if (byFrontend) {
                EXPECT_EQ(count(view), 1) << view;
            }
        }
    }
}

TEST_F(GuiFrameworkTest, WaitForMissionStartKeepsTheGuiStillUntilStart) {
    struct Waiting : engine::Component {};
    m_Root->AddComponent<Waiting>();
    // Set through scene data in the game; here by a fresh frontend with the flag on.
    engine::SceneObject* root = m_Scene->CreateObject("HUD");
    // Under a root of its own, so the fixture's frontend has no say in whether it updates.
    Counter* counter = m_Scene->CreateObject("C", root)->AddComponent<Counter>();
    Frontend* hud = root->AddComponent<Frontend>();
    // Set before Initialize, so the GUI is held from its first frame.
    hud->SetWaitForMissionStart(true);
    hud->Initialize(nullptr);
    Step(5);
    EXPECT_EQ(counter->updates, 0);
    hud->Start(nullptr);
    Step(5);
    // Exactly 5: the frames spent waiting are not made up for.
    EXPECT_EQ(counter->updates, 5);
}

TEST_F(GuiFrameworkTest, FadingTextViewFadesInClosesItselfAndItsTextFollows) {
    engine::SceneObject* o = m_Scene->CreateObject("Toast", m_Root);
    auto* background = o->AddComponent<engine::Image>();
    auto* label = m_Scene->CreateObject("Text", o)->AddComponent<engine::Text>();
    auto* view = o->AddComponent<FadingTextView>();
    // From clear black to opaque black, so the background's alpha can be read directly as the
    // progress of the fade.
    view->SetBackground(background, engine::Color{0, 0, 0, 0}, engine::Color{0, 0, 0, 1});
    m_Frontend->Initialize(nullptr);
    m_Frontend->Show<FadingTextView>();
    Step(1, 0.1f);
    EXPECT_NEAR(background->GetColor().a, 0.0f, 1e-5f) << "the first frame uses the progress before it";
    // Drawing runs one frame behind: the third frame of 0.1 s carries the progress past 0.25 s,
    // and the fourth draws it as complete.
    Step(3, 0.1f);
    EXPECT_NEAR(background->GetColor().a, 1.0f, 1e-5f) << "fully visible about 0.25 s after opening";
    EXPECT_NEAR(label->GetColor().a, 1.0f, 1e-5f);
    // 1 + 3 + 46 frames of 0.1 s make the 5 s.
    Step(46, 0.1f); // 5 s after opening the fade-out begins
    EXPECT_TRUE(view->IsOpened());
    EXPECT_TRUE(view->IsFadeOutClosing());
    // The lag shows here too: over a fade of 1 s these five frames draw 1, 0.9, 0.8, 0.7 and 0.6.
    Step(5, 0.1f);
    EXPECT_NEAR(label->GetColor().a, 0.6f, 1e-4f) << "the text fades with the background";
    EXPECT_TRUE(view->IsOpened());
    // Twelve frames since the fade-out began, 1.2 s, which leaves room for the frame of lag.
    Step(7, 0.1f);
    EXPECT_FALSE(view->IsOpened()) << "closed about 1 s after the fade-out began";
    EXPECT_TRUE(Opened().empty());
}

TEST_F(GuiFrameworkTest, FadingViewWithoutDurationsShowsAtOnceAndClosesNextFrame) {
    engine::SceneObject* o = m_Scene->CreateObject("Flash", m_Root);
    auto* background = o->AddComponent<engine::Image>();
    auto* view = o->AddComponent<FadingTextView>();
    view->SetBackground(background, engine::Color{0, 0, 0, 0}, engine::Color{1, 0, 0, 1});
    // No time to divide by: a duration of zero has to count as a fade already complete.
    view->SetDurations(0.0f, 0.0f);
    m_Frontend->Initialize(nullptr);
    m_Frontend->Show<FadingTextView>();
    // No frame has been stepped, so the final colour must be set by Show itself.
    EXPECT_EQ(background->GetColor(), (engine::Color{1, 0, 0, 1}));
    // Even without a fade the view is not closed inside this call; the next update does it.
    view->Close(true);
    EXPECT_TRUE(view->IsOpened());
    Step();
    EXPECT_FALSE(view->IsOpened());
}

// Closed through the frontend, as the director closes them, views that fade out still fade before they go.
TEST_F(GuiFrameworkTest, ViewsWithAFadeOutFadeWhenTheFrontendClosesThem) {
    engine::SceneObject* start = m_Scene->CreateObject("Start", m_Root);
    auto* group = start->AddComponent<engine::CanvasGroup>();
    auto* startView = start->AddComponent<GameplayStartView>(); // fades out over 0.5 s
    engine::SceneObject* toast = m_Scene->CreateObject("Toast", m_Root);
    auto* background = toast->AddComponent<engine::Image>();
    auto* toastView = toast->AddComponent<FadingTextView>(); // fades out over 1 s
    toastView->SetBackground(background, engine::Color{0, 0, 0, 0}, engine::Color{0, 0, 0, 1});
    m_Frontend->Initialize(nullptr);
    m_Frontend->Show<GameplayStartView>();
    m_Frontend->ShowDialog<FadingTextView>();
    // A third of a second, enough for the toast's fade-in of about 0.25 s, so its fade-out starts
    // from full alpha.
    Step(20);

    m_Frontend->Close<GameplayStartView>();
    m_Frontend->Close<FadingTextView>();
    // Close has returned, but both views stay open until their own fade has run out.
    EXPECT_TRUE(startView->IsOpened());
    EXPECT_TRUE(toastView->IsOpened());
    Step(15); // 0.25 s
    // 0.25 s of 0.5 s. The toast has used 0.25 s of 1 s, so its alpha is near 0.75, inside the
    // bounds below.
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f) << "half way through the start view's fade";
    EXPECT_GT(background->GetColor().a, 0.5f) << "a quarter of the way through the toast's fade";
    EXPECT_LT(background->GetColor().a, 0.9f);
    // 35 frames, about 0.58 s: past the start view's fade but not the toast's, so the two run
    // independently.
    Step(20);
    EXPECT_FALSE(startView->IsOpened());
    EXPECT_TRUE(toastView->IsOpened());
    // 65 frames, about 1.08 s, which is past the toast's fade as well.
    Step(30);
    EXPECT_FALSE(toastView->IsOpened());
    EXPECT_TRUE(Opened().empty());
}

// Pop on a view that fades out shows the one below it while the fade runs.
TEST_F(GuiFrameworkTest, PopOnAFadingViewShowsTheOneBelowAtOnce) {
    engine::SceneObject* start = m_Scene->CreateObject("Start", m_Root);
    start->AddComponent<engine::CanvasGroup>();
    auto* startView = start->AddComponent<GameplayStartView>();
    m_Frontend->Initialize(nullptr);
    m_Frontend->Show<ViewA>();
    m_Frontend->Push<GameplayStartView>();
    g_Log.clear();
    // The pushed view is at index 0, so it is the one told to close. A is opened again without
    // waiting for it to go.
    m_Frontend->Pop();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"A.open"}));
    EXPECT_TRUE(startView->IsOpened()) << "still fading";
    // 40 frames, about 0.67 s, for a fade of 0.5 s.
    Step(40);
    EXPECT_FALSE(startView->IsOpened());
    // A is listed once, although it was opened a second time while still open.
    EXPECT_EQ(Opened(), (std::vector<View*>{m_A}));
}

// Escape and the gamepad's B go to the view drawn on top; a view that does not take them stays; with no view open
// the screen controller gets them (the level opens its pause there).
TEST_F(GuiFrameworkTest, BackGoesToTheViewOnTopOrWithNoneToTheScreen) {
    auto* back = m_Scene->CreateObject("Back", m_Root)->AddComponent<ViewBack>();
    // Puts the list and the drawing order at odds: Back is at index 0, where Pop would take it,
    // while B is drawn above it. TopView has to go by the drawing.
    back->GetObject()->SetSiblingIndex(0); // drawn first, under B
    ViewB* answer = m_B;
    // Added to the frontend's object before Initialize, which is given null, so the frontend has
    // to find it there.
    auto* screen = m_Root->AddComponent<Screen>();
    m_Frontend->Initialize(nullptr);
    engine::Input& input = engine::Input::Instance();
    // Press and release fall in separate frames, so each call counts as one fresh press and the
    // key is up again for the next.
    auto escape = [&] {
        input.InjectKey(engine::EKey::Escape, true);
        Step();
        input.InjectKey(engine::EKey::Escape, false);
        Step();
    };
    m_Frontend->Show<ViewBack>();
    m_Frontend->ShowDialog<ViewB>();
    EXPECT_EQ(m_Frontend->TopView(), answer);
    g_Log.clear();
    escape();
    EXPECT_TRUE(answer->IsOpened()) << "a dialog that needs an answer stays";
    EXPECT_TRUE(back->IsOpened()) << "and what is under it is not reached";
    // The dialog is closed by the test itself, so the first entry in the log is not the work of
    // Escape.
    m_Frontend->Close<ViewB>();
    escape();
    EXPECT_FALSE(back->IsOpened());
    EXPECT_EQ(g_Log, (std::vector<std::string>{"B.close", "Back.close"}));
    EXPECT_EQ(screen->backs, 0);
    // One Escape here and one B below make the count of 2.
    escape();
    input.InjectPadButton(engine::EPadButton::B, true);
    Step();
    input.InjectPadButton(engine::EPadButton::B, false);
    Step();
    EXPECT_EQ(screen->backs, 2) << "with no view open the screen takes Escape and the gamepad's B";
}

TEST_F(GuiFrameworkTest, HudControlHidesByAlphaOnlyWithAGroup) {
    auto* plain = m_Scene->CreateObject("Plain", m_Root)->AddComponent<HUDControl>();
    engine::SceneObject* groupObject = m_Scene->CreateObject("Grouped", m_Root);
    // The group goes on before Initialize, so the control can find it when it is set up.
    auto* group = groupObject->AddComponent<engine::CanvasGroup>();
    auto* grouped = groupObject->AddComponent<HUDControl>();
    m_Frontend->Initialize(nullptr);
    plain->Hide(true);
    EXPECT_FALSE(plain->GetObject()->ActiveSelf());
    grouped->Hide(true);
    // The object stays active while hidden: alpha alone takes it off the screen, and Show needs
    // only to raise it again. The plain control has no alpha to use and is switched off whole.
    EXPECT_TRUE(grouped->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    grouped->Show();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(GuiFrameworkTest, EventButtonRaisesDownUpClickAndPressedUntilDisabled) {
    auto* button = m_Scene->CreateObject("Crouch", m_Root)->AddComponent<EventButton>();
    std::vector<std::string> events;
    button->Down().AddListener([&](EventButton*) { events.push_back("down"); });
    button->Up().AddListener([&](EventButton*) { events.push_back("up"); });
    button->Click().AddListener([&](EventButton*) { events.push_back("click"); });
    int pressed = 0;
    button->Pressed().AddListener([&](EventButton*) { ++pressed; });
    Step();
    engine::PointerEventData down;
    // The handlers are called directly, so the test needs no canvas position or pointer.
    button->OnPointerDown(down);
    // The button marks the event as used, which keeps other handlers that check the mark from
    // acting on it too.
    EXPECT_TRUE(down.IsUsed());
    EXPECT_TRUE(button->IsDown());
    // Pressed is raised once a frame while the button is held, so three frames give three.
    Step(3);
    EXPECT_EQ(pressed, 3);
    engine::PointerEventData up, click;
    button->OnPointerUp(up);
    button->OnPointerClick(click);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));

    // Deactivated while held: no more Pressed, and no Up.
    engine::PointerEventData again;
    button->OnPointerDown(again);
    // Hiding drops the held state at once, without waiting for the pointer to be released.
    button->Hide();
    EXPECT_FALSE(button->IsDown());
    EXPECT_FALSE(button->IsButtonActive());
    // Showing the button again must not take up the old press; it needs a new one.
    button->Show();
    pressed = 0;
    Step(2);
    EXPECT_EQ(pressed, 0);
    // The first three and the second "down"; hiding has added no "up".
    EXPECT_EQ(events.size(), 4u);

    // A used event or a button that is not interactable raises nothing.
    engine::PointerEventData used;
    // Two refusals, each tested alone: a used event on a button that still reacts, then a fresh
    // event on one that does not.
    used.Use();
    button->OnPointerDown(used);
    button->SetInteractable(false);
    engine::PointerEventData blocked;
    button->OnPointerClick(blocked);
    // Still the four from before, so neither call reached a listener.
    EXPECT_EQ(events.size(), 4u);
}

} // namespace
