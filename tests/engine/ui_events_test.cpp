// Fingers and the mouse on widgets: which widget a pointer hits, clicks, the "used" mark, drags, toggles and their
// groups, sliders, keyboard navigation, and presses that end badly (focus lost, widget gone).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScroller.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Log shared by the handler components below, in call order. It is global, so SetUp empties it
// before each test.
std::vector<std::string> g_Events;

// A HUD control that wants the finger itself (the trap escape, the joystick): down and up, with the used mark.
class Pad : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::string name = "pad";
    bool use = false;
    void OnPointerDown(PointerEventData& e) override {
        // The mark is read before Use sets it, so the entry tells what earlier handlers did, not
        // this one.
        g_Events.push_back(name + (e.IsUsed() ? ".down(used)" : ".down"));
        if (use) e.Use();
    }
    void OnPointerUp(PointerEventData& e) override { g_Events.push_back(name + (e.IsUsed() ? ".up(used)" : ".up")); }
};

// The game's event button: the engine button's handling first, then its own events, taken only if still unused.
class EventButton : public Button {
public:
    void OnPointerDown(PointerEventData& e) override {
        // The base class goes first, so press state and clicks work as in a plain button. It must
        // leave the event unused, or the branch below would not run; the mark set there is what
        // later handlers on the same object see.
        Button::OnPointerDown(e);
        if (IsInteractable() && !e.IsUsed()) {
            g_Events.push_back("button.down");
            e.Use();
        }
    }
    void OnPointerUp(PointerEventData& e) override {
        Button::OnPointerUp(e);
        if (IsInteractable() && !e.IsUsed()) {
            g_Events.push_back("button.up");
            e.Use();
        }
    }
};

class Dragger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Vector2 total{0.0f};
    void OnBeginDrag(PointerEventData&) override { g_Events.push_back("drag.begin"); }
    void OnDrag(PointerEventData& e) override {
        total += e.Delta;
        g_Events.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override { g_Events.push_back("drag.end"); }
};

class UIEventsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        g_Events.clear();
    }
    // The Image is the part that carries the raycast flag. Positions are offsets from the parent's
    // centre: on the 800 x 600 screen {300, 0} on the canvas lies at pointer position (700, 300).
    Image* Panel(const std::string& name, SceneObject* parent, Vector2 position, Vector2 size) {
        return MakeWidget(name, parent, position, size)->AddComponent<Image>();
    }
    Button* MakeButton(const std::string& name, SceneObject* parent, Vector2 position, int* clicks) {
        SceneObject* o = MakeWidget(name, parent, position, {100, 50});
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        // The listener keeps the raw pointer, so the counter must outlive the button's last click.
        // Null means the test does not count this button.
        if (clicks) b->OnClick().AddListener([clicks] { ++*clicks; });
        return b;
    }
    std::string HitAt(Vector2 p) {
        SceneObject* o = UISystem::Instance().Raycast(p);
        return o ? o->Name() : "";
    }
};

TEST_F(UIEventsTest, Raycast_TakesTheTopmostWidgetThatBlocks) {
    SceneObject* hud = MakeCanvas("HUD", 0);
    SceneObject* loading = MakeCanvas("Loading", 10);
    Panel("Back", hud, {0, 0}, {800, 600});
    Panel("Front", hud, {0, 0}, {200, 200}); // later sibling: above "Back"
    Image* icon = Panel("Icon", hud, {300, 0}, {100, 100});
    Panel("Child", hud->FindChild("Back"), {-300, 0}, {100, 100}); // a child draws above its parent
    Image* screen = Panel("Screen", loading, {0, 200}, {800, 100});
    // No frame is stepped in this test, so layout is run by hand after each batch of changes,
    // before the hits are read.
    UISystem::Instance().Layout();

    // Front covers x 300..500 and y 200..400 and Back the whole screen, so both lie under this
    // point; the later sibling wins.
    EXPECT_EQ(HitAt({400, 300}), "Front");
    EXPECT_EQ(HitAt({700, 300}), "Icon");
    EXPECT_EQ(HitAt({100, 300}), "Child");
    EXPECT_EQ(HitAt({20, 20}), "Back");
    EXPECT_EQ(HitAt({400, 520}), "Screen"); // the higher sort order covers the HUD

    // Equal sort orders go by the hierarchy; a lower one goes below.
    loading->GetComponent<Canvas>()->SetSortOrder(-1);
    UISystem::Instance().Layout();
    EXPECT_EQ(HitAt({400, 520}), "Back");

    // Pointers pass through widgets that are no raycast target, groups that do not block, and hidden objects.
    loading->GetComponent<Canvas>()->SetSortOrder(10);
    screen->SetRaycastTarget(false);
    icon->GetObject()->SetActive(false);
    UISystem::Instance().Layout();
    EXPECT_EQ(HitAt({400, 520}), "Back");
    EXPECT_EQ(HitAt({700, 300}), "Back");
    // The group sits on Back and reaches down to Child; Front is a sibling, so it is still hit
    // below.
    hud->FindChild("Back")->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    UISystem::Instance().Layout();
    EXPECT_EQ(HitAt({20, 20}), "");
    EXPECT_EQ(HitAt({100, 300}), ""); // its child too
    EXPECT_EQ(HitAt({400, 300}), "Front");

    // A turned widget is hit inside its turned rectangle only.
    SceneObject* bar = Panel("Bar", loading, {0, -200}, {300, 20})->GetObject();
    // Turned 45 degrees, the bar runs along the diagonal through (400, 100), 150 to each side and
    // 10 thick each way. (470, 170) lies 99 along that line, a hit. (470, 40) lies about 92 beside
    // it, though within the bounding box, which reaches 113 from the centre.
    bar->GetComponent<RectTransform>()->SetRotation({0, 0, 45});
    UISystem::Instance().Layout();
    EXPECT_EQ(HitAt({400, 100}), "Bar");
    EXPECT_NE(HitAt({470, 40}), "Bar"); // inside its bounding box, outside the bar
    EXPECT_EQ(HitAt({470, 170}), "Bar");
}

TEST_F(UIEventsTest, WorldCanvas_IsHitThroughTheCamera) {
    // A bubble over a character: a canvas 8 x 6 units in the world, seen by a camera that maps x -4..4 and
    // y -3..3 onto the 800 x 600 screen.
    SceneObject* bubble = m_Scene->CreateObject("Bubble");
    bubble->GetTransform().SetPosition({0, 0, 2});
    bubble->AddComponent<RectTransform>()->SetSizeDelta({8, 6});
    bubble->AddComponent<Canvas>()->SetRenderMode(ERenderMode::WorldSpace);
    Panel("Icon", bubble, {1, 1}, {2, 2});
    UISystem& ui = UISystem::Instance();
    EXPECT_EQ(HitAt({500, 400}), "") << "no camera, no hits in the world";
    glm::mat4 camera(1.0f);
    // World x of 4 becomes 1, the edge of the view, and y of 3 likewise. The icon's centre (1, 1)
    // thus lands at 1/4 and 1/3 of the half screen: 400 + 100 = 500 and 300 + 100 = 400.
    camera[0][0] = 1.0f / 4.0f;
    camera[1][1] = 1.0f / 3.0f;
    camera[2][2] = -0.1f;
    ui.SetWorldView(camera);
    EXPECT_EQ(HitAt({500, 400}), "Icon");
    EXPECT_EQ(HitAt({380, 280}), "");
    Vector2 screen(0.0f);
    ASSERT_TRUE(ui.WorldCanvasToScreen(*bubble->GetComponent<Canvas>(), {1, 1}, screen));
    EXPECT_NEAR(screen.x, 500.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 400.0f, 1e-3f);
    std::string why;
    // Finds the same point by path instead of by canvas coordinates. On failure it returns false
    // and puts the reason in why, which the last lines check.
    ASSERT_TRUE(UISystem::Instance().FindWidgetPoint("Bubble/Icon", screen, why)) << why;
    EXPECT_NEAR(screen.x, 500.0f, 1e-3f);
    // Overlays still come first.
    SceneObject* hud = MakeCanvas("HUD");
    Panel("Cover", hud, {0, 0}, {800, 600});
    EXPECT_EQ(HitAt({500, 400}), "Cover");
    ui.ClearWorldView();
    // Cover is hidden too, since it would otherwise take the hit and hide whether the bubble is
    // still reachable.
    hud->SetActive(false);
    EXPECT_EQ(HitAt({500, 400}), "");
    EXPECT_FALSE(UISystem::Instance().FindWidgetPoint("Bubble/Icon", screen, why));
    EXPECT_EQ(why, "its world-space canvas is not in view");
}

TEST_F(UIEventsTest, Button_ClicksOnPressAndReleaseOverIt) {
    SceneObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {0, 0}, &clicks);
    SceneObject* label = MakeWidget("Label", button->GetObject(), {0, 0}, {80, 30});
    label->AddComponent<Image>(); // a picture on the button still presses the button

    // The first point is the press and the last the release. The button covers x 350..450 and y
    // 275..325, so (600, 300) is off it and (410, 300) on it again. The way between does not
    // count, only both ends.
    struct Case {
        const char* what;
        std::vector<Vector2> path;
        int clicks;
    } cases[] = {
        {"tap", {{400, 300}}, 1},
        {"tap on its label", {{395, 305}}, 1},
        {"slide off before letting go", {{400, 300}, {600, 300}}, 0},
        {"slide off and back", {{400, 300}, {600, 300}, {410, 300}}, 1},
        {"press elsewhere, release on it", {{100, 100}, {400, 300}}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Drag(c.path);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }

    clicks = 0;
    button->SetInteractable(false);
    Tap({400, 300});
    EXPECT_EQ(clicks, 0) << "not interactable";
    button->SetInteractable(true);
    canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({400, 300});
    EXPECT_EQ(clicks, 0) << "in a group that is not interactable";
    EXPECT_EQ(button->CurrentState(), Selectable::ESelectionState::Disabled);
    canvas->GetComponent<CanvasGroup>()->SetInteractable(true);
    Step();
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);

    // Listeners may remove themselves (or all) while being called.
    int once = 0;
    int id = 0;
    // id is declared first because the lambda refers to it before AddListener has returned; the
    // value is in place by the first tap. The second tap must not reach the removed listener.
    id = button->OnClick().AddListener([&] {
        ++once;
        button->OnClick().RemoveListener(id);
    });
    Tap({400, 300});
    Tap({400, 300});
    EXPECT_EQ(once, 1);
    // One from the tap after re-enabling plus two here: the self-removing listener does not
    // disturb the counter's listener.
    EXPECT_EQ(clicks, 3);
    button->OnClick().RemoveAllListeners();
    Tap({400, 300});
    EXPECT_EQ(clicks, 3);
}

TEST_F(UIEventsTest, PointerHandlers_SeeTheUsedMarkOfTheHandlersBeforeThem) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* o = MakeWidget("Interact", canvas, {0, 0}, {100, 100});
    o->AddComponent<Image>();
    // The order of adding matters: EventButton is called before Pad and marks the event, so Pad
    // logs "(used)" for both down and up.
    o->AddComponent<EventButton>();
    o->AddComponent<Pad>();
    SceneObject* joystick = MakeWidget("Joystick", canvas, {-300, -200}, {150, 150});
    joystick->AddComponent<Image>();
    auto* pad = joystick->AddComponent<Pad>();
    pad->name = "joystick";

    Tap({400, 300});
    EXPECT_EQ(g_Events, (std::vector<std::string>{"button.down", "pad.down(used)", "button.up", "pad.up(used)"}));
    g_Events.clear();
    Tap({100, 100});
    // No handler on the joystick uses the event, and the mark left by the previous tap does not
    // carry over.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"joystick.down", "joystick.up"}));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverWidget(0));

    // A finger held on the joystick is over a widget; one on the bare screen is not.
    Input::Instance().InjectTouchDown(3, {100, 100});
    Input::Instance().InjectTouchDown(4, {700, 500});
    Step();
    EXPECT_TRUE(EventSystem::Current().IsPointerOverWidget(0));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverWidget(1));
}

TEST_F(UIEventsTest, Drag_StartsPastTheThresholdAndTakesThePressAway) {
    SceneObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("Item", canvas, {0, 0}, &clicks);
    // The button handles no drags, so they go to the handler on the canvas above it, while presses
    // stay with the button.
    auto* dragger = canvas->AddComponent<Dragger>();
    canvas->AddComponent<Image>()->SetColor(Color{0, 0, 0, 0});

    Drag({{400, 300}, {405, 300}});
    EXPECT_EQ(clicks, 1) << "a small slip is still a tap";
    EXPECT_TRUE(g_Events.empty());

    Drag({{400, 300}, {405, 300}, {430, 310}, {440, 320}});
    EXPECT_EQ(clicks, 1) << "a drag is no click";
    EXPECT_EQ(g_Events, (std::vector<std::string>{"drag.begin", "drag", "drag", "drag.end"}));
    // Counting begins where the threshold is passed: 25 + 10 across and 10 + 10 up give (35, 20).
    // The first slip of 5 is not reported.
    EXPECT_EQ(dragger->total, Vector2(35, 20));
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(UIEventsTest, TextScroller_DragMovesTheTextByWholeLinesWithinItsEnds) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* o = MakeWidget("Licence", canvas, {0, 0}, {400, 200});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(20);
    std::string lines;
    for (int i = 1; i <= 30; ++i)
        lines += "line " + std::to_string(i) + "\n";
    text->SetText(lines);
    auto* scroller = o->AddComponent<TextScroller>();
    // Distances are taken from the laid-out line height, so the test does not depend on the font's
    // metrics.
    const float line = text->Layout().LineHeight();
    ASSERT_GT(line, 0.0f);
    const int shown = text->Layout().LineCount();
    // Without more text than fits, nothing could scroll and the checks below would mean nothing.
    ASSERT_LT(shown, 30);

    // Dragging up by three and a half lines shows three lines further down; the half waits for more.
    Drag({{400, 300}, {400, 300 + line * 3.5f}});
    EXPECT_EQ(scroller->FirstLine(), 3);
    EXPECT_EQ(text->Layout().LineText(0), U"line 4");
    Drag({{400, 300}, {400, 300 - line * 10}});
    EXPECT_EQ(scroller->FirstLine(), 0) << "the top is as far as it goes";
    scroller->ScrollLines(100);
    EXPECT_EQ(scroller->LinesBelow(), 0);
    // The total is asked of the layout instead of taken as 30, as the text ends in a newline that
    // may count as a line.
    EXPECT_EQ(scroller->FirstLine(), text->Layout().TotalLineCount() - shown) << "the box stays full at the end";
    scroller->ScrollPages(-1);
    EXPECT_EQ(scroller->LinesBelow(), shown - 1) << "a page back keeps one line in view";
}

TEST_F(UIEventsTest, Toggle_FlipsAndGroupsKeepOneOn) {
    SceneObject* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        SceneObject* o =
            MakeWidget("Difficulty" + std::to_string(i), canvas, {-200.0f + 200.0f * float(i), 0}, {100, 50});
        o->AddComponent<Image>();
        SceneObject* tick = MakeWidget("Tick", o, {0, 0}, {20, 20});
        auto* toggle = o->AddComponent<Toggle>();
        toggle->SetCheckmark(tick->AddComponent<Image>());
        toggle->SetGroup(group);
        // i is captured by value because the listener outlives the loop pass; changes is declared
        // outside the loop and can be referred to.
        toggle->OnValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    Step(); // the group starts with its first toggle on
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0+"}));
    changes.clear();

    Tap({400, 300});
    // The three toggles are centred at x 200, 400 and 600, so this tap is on toggle 1. Toggle 0
    // reports its change first.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    Step(10);
    EXPECT_FLOAT_EQ(toggles[1]->Checkmark()->Tint().a, 1.0f);
    EXPECT_FLOAT_EQ(toggles[0]->Checkmark()->Tint().a, 0.0f);

    changes.clear();
    Tap({400, 300});
    EXPECT_TRUE(changes.empty()) << "the only one on stays on";
    EXPECT_TRUE(toggles[1]->IsOn());

    group->SetAllowSwitchOff(true);
    Tap({400, 300});
    EXPECT_EQ(changes, (std::vector<std::string>{"1-"}));
    EXPECT_FALSE(group->AnyTogglesOn());

    // Without a group a toggle just flips; code can set it without telling its listeners.
    toggles[2]->SetGroup(nullptr);
    changes.clear();
    Tap({600, 300});
    Tap({600, 300});
    toggles[2]->SetIsOnWithoutNotify(true);
    // Two entries for two taps: SetIsOnWithoutNotify changed the state but added none.
    EXPECT_EQ(changes, (std::vector<std::string>{"2+", "2-"}));
    EXPECT_TRUE(toggles[2]->IsOn());
}

TEST_F(UIEventsTest, Slider_FollowsTheFingerAndTheArrowKeys) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* o = MakeWidget("SliderMusicVolume", canvas, {0, 0}, {400, 40});
    o->AddComponent<Image>();
    SceneObject* area = MakeWidget("Fill Area", o, {0, 0}, {0, 0});
    // Anchored to opposite corners with no size of its own, the area stretches over the whole
    // slider, so that fill and handle anchors are fractions of the track.
    area->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    SceneObject* fill = MakeWidget("Fill", area, {0, 0}, {0, 0});
    SceneObject* handleArea = MakeWidget("Handle Area", o, {0, 0}, {0, 0});
    handleArea->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    SceneObject* handle = MakeWidget("Handle", handleArea, {0, 0}, {20, 40});
    handle->AddComponent<Image>();
    auto* slider = o->AddComponent<Slider>();
    slider->SetRange(0, 10);
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetHandleRect(handle->GetComponent<RectTransform>());
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&values](float v) { values.push_back(v); });

    Drag({{300, 300}, {400, 300}, {550, 300}, {700, 300}});
    // A position is worth (x - 200) / 400 of the range 0..10: 300 gives 2.5 and 550 gives 8.75.
    // 700 is past the end and is held at 10.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 8.75f, 10.0f})); // the track runs from x 200 to 600
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->AnchorMax().x, 1.0f);

    // Taken by the handle, it does not jump; whole numbers round.
    slider->SetValue(5);
    slider->SetWholeNumbers(true);
    values.clear();
    // At value 5 the handle is centred at x 400 and 20 wide, so 405 is on it. The press alone
    // reports nothing; the move of 40 is a tenth of the track, so 5 becomes 6.
    Drag({{405, 300}, {445, 300}});
    EXPECT_EQ(values, (std::vector<float>{6.0f}));
    EXPECT_FLOAT_EQ(handle->GetComponent<RectTransform>()->AnchorMin().x, 0.6f);

    // Selected, the arrow keys move it by one step.
    slider->Select();
    Input::Instance().InjectKey(EKey::Right, true);
    Step();
    Input::Instance().InjectKey(EKey::Right, false);
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 7.0f);
    slider->SetRange(0, 5);
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
}

TEST_F(UIEventsTest, Navigation_MovesTheSelectionAndSubmitPresses) {
    SceneObject* canvas = MakeCanvas();
    int low = 0, normal = 0, high = 0;
    Button* bLow = MakeButton("ButtonLow", canvas, {-200, 0}, &low);
    Button* bNormal = MakeButton("ButtonNormal", canvas, {0, 0}, &normal);
    MakeButton("ButtonHigh", canvas, {200, 0}, &high);
    MakeButton("ButtonBack", canvas, {0, -200}, nullptr);
    Input& input = Input::Instance();
    // Down for one frame and up for one, so that the next call counts as a fresh press and not as
    // a held key.
    auto press = [&](EKey key) {
        input.InjectKey(key, true);
        Step();
        input.InjectKey(key, false);
        Step();
    };
    EventSystem& events = EventSystem::Current();
    press(EKey::Right); // nothing selected: the first widget is taken
    EXPECT_EQ(events.SelectedObject(), bLow->GetObject());
    press(EKey::Right);
    EXPECT_EQ(events.SelectedObject(), bNormal->GetObject());
    EXPECT_EQ(bNormal->CurrentState(), Selectable::ESelectionState::Selected);
    EXPECT_EQ(bLow->CurrentState(), Selectable::ESelectionState::Normal);
    press(EKey::Down);
    EXPECT_EQ(events.SelectedObject()->Name(), "ButtonBack");
    press(EKey::Up);
    press(EKey::Right);
    EXPECT_EQ(events.SelectedObject()->Name(), "ButtonHigh");
    press(EKey::Right); // nothing further right
    EXPECT_EQ(events.SelectedObject()->Name(), "ButtonHigh");
    press(EKey::Return);
    EXPECT_EQ(high, 1);
    input.InjectPadButton(EPadButton::A, true);
    Step();
    EXPECT_EQ(high, 2);

    // A held direction repeats after a pause.
    input.InjectPadButton(EPadButton::A, false);
    input.InjectKey(EKey::Left, true);
    Step();
    EXPECT_EQ(events.SelectedObject()->Name(), "ButtonNormal");
    // A held key moves once at first and then waits. After 20 more frames nothing has moved, after
    // 40 the repeat has come. ButtonLow is the leftmost, so further repeats could not move past
    // it.
    Step(20); // a third of a second
    EXPECT_EQ(events.SelectedObject()->Name(), "ButtonNormal");
    Step(20);
    EXPECT_EQ(events.SelectedObject()->Name(), "ButtonLow");
    input.InjectKey(EKey::Left, false);
    Step();

    // A tap elsewhere takes the selection away.
    Tap({50, 550});
    EXPECT_EQ(events.SelectedObject(), nullptr);
    EXPECT_EQ(low + normal, 0);
}

// A dialog's shade blocks the mouse; the keys and the gamepad keep to the dialog too, whatever was selected
// before it opened and whatever is pressed.
TEST_F(UIEventsTest, Navigation_NoKeySequenceReachesAWidgetBehindADialog) {
    SceneObject* canvas = MakeCanvas();
    int behind = 0, inDialog = 0;
    Button* play = MakeButton("ButtonPlay", canvas, {0, 0}, &behind);
    MakeButton("ButtonLeft", canvas, {-250, -150}, &behind);
    MakeButton("ButtonRight", canvas, {250, 150}, &behind);
    // Made after the three buttons behind it and as large as the screen, so it draws above them
    // and covers them.
    SceneObject* dialog = MakeWidget("Dialog", canvas, {0, 0}, {800, 600});
    dialog->AddComponent<Image>(); // the shade, blocking raycasts
    MakeButton("ButtonAccept", dialog, {0, -200}, &inDialog);
    MakeButton("ButtonTerms", dialog, {-200, 200}, &inDialog);
    Input& input = Input::Instance();
    EventSystem& events = EventSystem::Current();
    const std::pair<EKey, const char*> keys[] = {
        {EKey::Up, "Up"}, {EKey::Down, "Down"}, {EKey::Left, "Left"}, {EKey::Right, "Right"}, {EKey::Return, "Enter"}};
    constexpr int LENGTH = 4;
    int sequences = 1;
    for (int i = 0; i < LENGTH; ++i)
        sequences *= int(std::size(keys));
    for (int sequence = 0; sequence < sequences; ++sequence) {
        play->Select(); // selected before the dialog opened
        std::string pressed;
        // Reads the sequence number as four digits in base five, lowest first, so each combination
        // comes up once. Number 7 gives the digits 2, 1, 0, 0: Left, Down, Up, Up.
        for (int i = 0, code = sequence; i < LENGTH; ++i, code /= int(std::size(keys))) {
            auto [key, name] = keys[code % int(std::size(keys))];
            pressed += std::string(" ") + name;
            input.InjectKey(key, true);
            Step();
            input.InjectKey(key, false);
            Step();
            SceneObject* selected = events.SelectedObject();
            // The selection may still be ButtonPlay, where each sequence starts, or lie inside the
            // dialog. Nothing selected fails as well.
            ASSERT_TRUE(selected == play->GetObject() || (selected && selected->IsDescendantOf(dialog)))
                << "keys" << pressed << " selected " << (selected ? selected->Name() : "nothing");
        }
        ASSERT_EQ(behind, 0) << "keys" << pressed << " pressed a button behind the dialog";
    }
    // Guards against passing for the wrong reason: if keys did nothing at all, behind would stay 0
    // too.
    EXPECT_GT(inDialog, 0) << "the dialog's own buttons are pressed";

    // Button and selection are both set before the step, so the press is handled while ButtonPlay
    // is selected.
    input.InjectPadButton(EPadButton::A, true);
    play->Select();
    Step();
    EXPECT_EQ(behind, 0) << "nor the gamepad's A";
    dialog->SetActive(false);
    Step();
    // A has been held since before the dialog closed. It is let go and pressed again, because a
    // held button is no new press; the count of 1 shows that holding it did not submit.
    input.InjectPadButton(EPadButton::A, false);
    Step();
    input.InjectPadButton(EPadButton::A, true);
    Step();
    EXPECT_EQ(behind, 1) << "with the dialog gone the button works again";
}

TEST_F(UIEventsTest, Press_EndsQuietlyWhenTheWidgetGoesOrTheFocusIsLost) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* o = MakeWidget("Trap", canvas, {0, 0}, {200, 200});
    o->AddComponent<Image>();
    o->AddComponent<Pad>();
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {250, 0}, &clicks);
    Input& input = Input::Instance();

    // Focus lost while held: the finger is let go without a click.
    input.InjectTouchDown(0, {650, 300});
    Step();
    EXPECT_TRUE(button->IsPressed());
    // Focus comes back after one unfocused frame, and the real release arrives after that; it must
    // not turn into a late click.
    Screen::SetFocused(false);
    Step();
    Screen::SetFocused(true);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    input.InjectTouchUp(0);
    Step();
    EXPECT_EQ(clicks, 0);

    // Hidden while held: no up for it.
    input.InjectTouchDown(0, {400, 300});
    Step();
    o->SetActive(false);
    input.InjectTouchUp(0);
    Step();
    // The log covers both parts so far; the Button writes nothing to it, so the single entry is
    // the press on Trap.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"pad.down"}));

    // Destroyed while held: the release finds nothing, and nothing breaks.
    input.InjectTouchDown(1, {650, 300});
    Step();
    button->GetObject()->Destroy();
    // Destroy takes effect during this step, so the finger is lifted after the button is gone.
    Step();
    input.InjectTouchUp(1);
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(UISystem::Instance().Raycast({650, 300}), nullptr);
}

TEST_F(UIEventsTest, Mouse_HighlightsWhatItHoversAndClicksAsAFinger) {
    SceneObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {0, 0}, &clicks);
    Input& input = Input::Instance();
    input.InjectMouseMove({400, 300});
    Step();
    EXPECT_TRUE(button->IsHighlighted());
    EXPECT_EQ(button->CurrentState(), Selectable::ESelectionState::Highlighted);
    input.InjectMouseButton(EMouseButton::Left, true);
    Step();
    EXPECT_EQ(button->CurrentState(), Selectable::ESelectionState::Pressed);
    input.InjectMouseButton(EMouseButton::Left, false);
    Step();
    Step();
    EXPECT_EQ(clicks, 1);
    input.InjectMouseMove({100, 100});
    Step();
    EXPECT_FALSE(button->IsHighlighted());

    // Without standing in for a finger the mouse still presses widgets.
    input.SetMouseAsTouch(false);
    input.InjectMouseMove({400, 300});
    input.InjectMouseButton(EMouseButton::Left, true);
    Step();
    // No touch is made from the mouse, so the second click below must come from the mouse itself.
    EXPECT_EQ(input.TouchCount(), 0);
    input.InjectMouseButton(EMouseButton::Left, false);
    Step();
    EXPECT_EQ(clicks, 2);
}

} // namespace
