// The player's input frame by frame: finger phases and ids, focus loss, the mouse as a finger, keys, named axes
// and buttons, through the same path as the platform's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/input/Input.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

class InputTest : public UITest {
protected:
    Input& In() { return Input::Instance(); }
    // "id:phase" of every touch in the list, in order.
    std::string Touches() {
        static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
        std::string s;
        for (const Touch& t : In().Touches()) {
            if (!s.empty()) s += " ";
            s += std::to_string(t.FingerId) + ":" + names[int(t.Phase)];
        }
        return s;
    }
};

TEST_F(InputTest, Touch_PhasesFollowTheFingerAndEndOnce) {
    In().InjectTouchDown(7, {100, 200});
    Step();
    EXPECT_EQ(Touches(), "0:began");
    EXPECT_EQ(In().GetTouch(0).Position, Vector2(100, 200));
    EXPECT_EQ(In().GetTouch(0).DeltaPosition, Vector2(0, 0));
    Step();
    EXPECT_EQ(Touches(), "0:stationary");
    In().InjectTouchMove(7, {130, 190});
    In().InjectTouchMove(7, {140, 180}); // several moves in a frame: one move to the last place
    Step();
    EXPECT_EQ(Touches(), "0:moved");
    EXPECT_EQ(In().GetTouch(0).DeltaPosition, Vector2(40, -20));
    In().InjectTouchUp(7);
    Step();
    EXPECT_EQ(Touches(), "0:ended");
    EXPECT_EQ(In().GetTouch(0).Position, Vector2(140, 180));
    Step();
    EXPECT_EQ(Touches(), "");

    // A tap shorter than a frame still begins, and ends in the next frame.
    In().InjectTouchDown(1, {10, 10});
    In().InjectTouchUp(1);
    Step();
    EXPECT_EQ(Touches(), "0:began");
    Step();
    EXPECT_EQ(Touches(), "0:ended");
    Step();
    EXPECT_EQ(Touches(), "");
}

TEST_F(InputTest, Touch_NewFingersTakeTheLowestFreeId) {
    In().InjectTouchDown(10, {100, 100});
    In().InjectTouchDown(11, {600, 100});
    Step();
    EXPECT_EQ(Touches(), "0:began 1:began");
    In().InjectTouchUp(10);
    Step();
    EXPECT_EQ(Touches(), "0:ended 1:stationary");
    // Id 0 is free again once its end was listed: the new finger comes first in the list.
    In().InjectTouchDown(12, {300, 300});
    Step();
    EXPECT_EQ(Touches(), "0:began 1:stationary");
    EXPECT_EQ(In().GetTouch(0).Position, Vector2(300, 300));
    In().InjectTouchDown(13, {400, 400});
    Step();
    EXPECT_EQ(Touches(), "0:stationary 1:stationary 2:began");
    // Up and down of unknown fingers change nothing.
    In().InjectTouchUp(99);
    In().InjectTouchMove(98, {1, 1});
    Step();
    EXPECT_EQ(Touches(), "0:stationary 1:stationary 2:stationary");
}

TEST_F(InputTest, Touch_LosingTheFocusCancelsEveryFingerAndLetsGoOfKeys) {
    In().InjectTouchDown(0, {100, 100});
    In().InjectTouchDown(1, {200, 100});
    In().InjectKey(EKey::W, true);
    Step();
    EXPECT_TRUE(In().GetKey(EKey::W));
    Screen::SetFocused(false);
    Step();
    EXPECT_EQ(Touches(), "0:canceled 1:canceled");
    EXPECT_FALSE(In().GetKey(EKey::W));
    EXPECT_TRUE(In().GetKeyUp(EKey::W));
    Screen::SetFocused(true);
    In().InjectTouchMove(0, {150, 100}); // the canceled finger is gone for good
    In().InjectTouchUp(1);
    Step();
    EXPECT_EQ(Touches(), "");
    In().InjectTouchDown(0, {100, 100});
    Step();
    EXPECT_EQ(Touches(), "0:began");
}

TEST_F(InputTest, Mouse_StandsInForOneFingerUnlessLockedOrSwitchedOff) {
    In().InjectMouseMove({320, 240});
    In().InjectMouseButton(EMouseButton::Left, true);
    Step();
    EXPECT_EQ(Touches(), "0:began");
    EXPECT_EQ(In().MouseFingerId(), 0);
    EXPECT_TRUE(In().GetMouseButtonDown(EMouseButton::Left));
    In().InjectMouseMove({330, 250});
    Step();
    EXPECT_EQ(Touches(), "0:moved");
    EXPECT_EQ(In().MouseDelta(), Vector2(10, 10));
    EXPECT_NEAR(In().GetAxis("Mouse X"), 1.0f, 1e-6f);
    In().InjectMouseButton(EMouseButton::Left, false);
    Step();
    EXPECT_EQ(Touches(), "0:ended");
    EXPECT_TRUE(In().GetMouseButtonUp(EMouseButton::Left));
    Step();
    EXPECT_EQ(In().GetAxis("Mouse X"), 0.0f) << "mouse movement counts for its frame only";

    In().SetCursorLocked(true);
    EXPECT_TRUE(In().IsCursorLocked());
    In().InjectMouseButton(EMouseButton::Left, true);
    In().InjectMouseMove({330, 250}, {-6, 3}); // a locked cursor reports movement only
    Step();
    EXPECT_EQ(Touches(), "");
    EXPECT_NEAR(In().GetAxis("Mouse X"), -0.6f, 1e-6f);
    EXPECT_NEAR(In().GetAxis("Mouse Y"), 0.3f, 1e-6f);
    In().InjectMouseButton(EMouseButton::Left, false);
    In().SetCursorLocked(false);
    In().SetMouseAsTouch(false);
    In().InjectMouseButton(EMouseButton::Right, true);
    In().InjectMouseButton(EMouseButton::Left, true);
    Step();
    EXPECT_EQ(Touches(), "");
    EXPECT_TRUE(In().GetMouseButton(EMouseButton::Right));
}

TEST_F(InputTest, Keys_GoDownHoldAndComeUp) {
    In().InjectKey(EKey::C, true);
    Step();
    EXPECT_TRUE(In().GetKeyDown(EKey::C));
    EXPECT_TRUE(In().GetKey(EKey::C));
    EXPECT_TRUE(In().GetButtonDown("Crouch"));
    Step();
    EXPECT_FALSE(In().GetKeyDown(EKey::C));
    EXPECT_TRUE(In().GetKey(EKey::C));
    EXPECT_TRUE(In().GetButton("Crouch"));
    EXPECT_FALSE(In().GetButtonDown("Crouch"));
    In().InjectKey(EKey::C, false);
    Step();
    EXPECT_TRUE(In().GetKeyUp(EKey::C));
    EXPECT_TRUE(In().GetButtonUp("Crouch"));
    EXPECT_FALSE(In().GetKey(EKey::C));

    // A press shorter than a frame is seen once, down then up.
    In().InjectKey(EKey::Escape, true);
    In().InjectKey(EKey::Escape, false);
    Step();
    EXPECT_TRUE(In().GetKeyDown(EKey::Escape));
    EXPECT_TRUE(In().GetButtonDown("Cancel"));
    Step();
    EXPECT_TRUE(In().GetKeyUp(EKey::Escape));
    EXPECT_FALSE(In().GetKey(EKey::Escape));

    // Named buttons also come from the gamepad and from injection; unknown names are never pressed.
    In().InjectPadButton(EPadButton::RightStick, true);
    Step();
    EXPECT_TRUE(In().GetButtonDown("Crouch"));
    In().InjectPadButton(EPadButton::RightStick, false);
    In().InjectButton("WeaponShoot", true);
    Step();
    EXPECT_TRUE(In().GetButtonUp("Crouch"));
    EXPECT_TRUE(In().GetButtonDown("WeaponShoot"));
    EXPECT_FALSE(In().GetButton("Jetpack"));
    In().DefineButton({"Crouch", {EKey::LeftCtrl, EKey::None, EKey::None}, EPadButton::None});
    In().InjectKey(EKey::C, true);
    Step();
    EXPECT_FALSE(In().GetButton("Crouch")) << "rebound to another key";
}

TEST_F(InputTest, Mouse_WheelNotchesCountForOneFrame) {
    SDL_Event away{};
    away.type = SDL_MOUSEWHEEL;
    away.wheel.y = 2;
    away.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_Event flipped = away; // "natural" scrolling reports the other way round
    flipped.wheel.y = 1;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    In().OnEvent(away);
    In().OnEvent(flipped);
    Step();
    EXPECT_FLOAT_EQ(In().MouseWheel(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(In().MouseWheel(), 0.0f) << "a turn is seen in one frame only";
    In().InjectMouseWheel(-3.0f);
    Step();
    EXPECT_FLOAT_EQ(In().MouseWheel(), -3.0f);
}

TEST_F(InputTest, Axes_SmoothKeysAndTakeTheStrongestSource) {
    struct Case {
        const char* what;
        std::vector<EKey> keys;
        Vector2 stick;
        int frames;
        float horizontal, raw;
    } cases[] = {
        {"one frame of D", {EKey::D}, {0, 0}, 1, 3.0f / 60.0f, 1.0f},
        {"D held", {EKey::D}, {0, 0}, 30, 1.0f, 1.0f},
        {"left arrow", {EKey::Left}, {0, 0}, 10, -0.5f, -1.0f},
        {"both ways", {EKey::A, EKey::D}, {0, 0}, 10, 0.0f, 0.0f},
        {"stick inside the dead zone", {}, {0.15f, 0.9f}, 1, 0.0f, 0.0f},
        {"stick half out", {}, {0.595f, 0.0f}, 1, 0.5f, 0.5f},
        {"stick beats a key still easing in", {EKey::A}, {1.0f, 0.0f}, 1, 1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        In().Reset();
        Step(); // let go of the last case
        for (EKey k : c.keys)
            In().InjectKey(k, true);
        In().InjectStick(EStick::Left, c.stick);
        Step(c.frames);
        EXPECT_NEAR(In().GetAxis("Horizontal"), c.horizontal, 1e-4f) << c.what;
        EXPECT_NEAR(In().GetAxisRaw("Horizontal"), c.raw, 1e-4f) << c.what;
    }
    EXPECT_NEAR(In().GetAxis("Vertical"), 0.0f, 1e-6f);

    // Let go: back to 0 with gravity; the opposite key snaps through 0.
    In().Reset();
    In().InjectKey(EKey::W, true);
    Step(60);
    EXPECT_FLOAT_EQ(In().GetAxis("Vertical"), 1.0f);
    In().InjectKey(EKey::W, false);
    Step(10);
    EXPECT_NEAR(In().GetAxis("Vertical"), 0.5f, 1e-4f);
    In().InjectKey(EKey::S, true);
    Step(1);
    EXPECT_NEAR(In().GetAxis("Vertical"), -0.05f, 1e-4f);

    // Injected values add a source until injected again; unknown axes read 0.
    In().InjectAxis("Vertical", 0.25f);
    In().InjectKey(EKey::S, false);
    Step(60);
    EXPECT_NEAR(In().GetAxis("Vertical"), 0.25f, 1e-4f);
    In().InjectAxis("Vertical", 0.0f);
    Step(1);
    EXPECT_NEAR(In().GetAxis("Vertical"), 0.0f, 1e-4f);
    EXPECT_EQ(In().GetAxis("Throttle"), 0.0f);
    In().InjectStick(EStick::Right, {0.0f, -1.0f});
    Step();
    EXPECT_NEAR(In().GetAxis("Mouse Y"), -1.0f, 1e-4f) << "the right stick looks around";
}

} // namespace
