// Prepared tweens and sequences: timing with delays and loops, scaled time against unscaled time (a paused game
// still runs unscaled tweens), play, restart, rewind, stop and complete, and tweens read from scene data.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenSequence.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Drives tweens and sequences frame by frame through the UITest fixture and compares the widget's
// scale, alpha and offset with values worked out by hand. Tweens are prepared first, through a
// TweenTrack or scene data, and most move only once Play or Restart is called. Seconds then
// advances the time, and the widget itself is read to see how far the tween got. Easing is linear
// in the tracks built here, so each expected value is the start plus the elapsed share of the way.
constexpr float EPS = 1e-4f;

class UITweenTest : public UITest {
protected:
    // 1/64 s frames: every time below is a whole number of them, added up without rounding.
    void Seconds(float s) { Step(int(std::lround(s * 64.0f)), 1.0f / 64.0f); }
    // Every call makes a new canvas with the widget directly under it, so tests reach the canvas
    // through Parent(). The Image is there for the colour cross-fade.
    SceneObject* Widget() {
        SceneObject* canvas = MakeCanvas();
        SceneObject* o = MakeWidget("Info", canvas, {0, 0}, {100, 100});
        o->AddComponent<Image>();
        return o;
    }
    // Only prepares the tween; the caller has to play it. It starts from the widget's current
    // scale, which is 1 here, so going to 2 in one second gives 1.5 after half a second.
    Tween* ScaleTween(SceneObject* o, float to, float duration) {
        auto* t = o->AddComponent<Tween>();
        t->Track().Kind = ETweenKind::Scale;
        t->Track().To = Vector3(to);
        t->Track().Ease = EEase::Linear;
        t->Track().Duration = duration;
        return t;
    }
    float ScaleX(SceneObject* o) { return o->GetComponent<RectTransform>()->Scale().x; }
};

TEST_F(UITweenTest, Tween_RunsAfterItsDelayForItsDuration) {
    SceneObject* o = Widget();
    Tween* t = ScaleTween(o, 2.0f, 1.0f);
    t->SetDelay(0.5f);
    EXPECT_FALSE(t->IsPlaying());
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(ScaleX(o), 1.0f) << "prepared tweens wait to be played";
    t->Play();
    // The delay is 0.5 s, so 0.375 s is still inside it. The next 0.625 s make 1.0 s in all, which
    // is 0.5 s into the motion.
    Seconds(0.375f);
    EXPECT_NEAR(ScaleX(o), 1.0f, EPS) << "still in its delay";
    EXPECT_TRUE(t->IsPlaying());
    Seconds(0.625f);
    EXPECT_NEAR(ScaleX(o), 1.5f, EPS);
    Seconds(0.5f);
    EXPECT_NEAR(ScaleX(o), 2.0f, EPS);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsPlaying());
    // Duration leaves the delay out: it is 1 although the end came 1.5 s after Play.
    EXPECT_FLOAT_EQ(t->Duration(), 1.0f);

    // Play once complete does nothing; restart plays it again from the start value.
    t->Play();
    EXPECT_FALSE(t->IsPlaying());
    t->Restart();
    EXPECT_NEAR(ScaleX(o), 1.0f, EPS);
    // Restart goes through the delay again: of this second, 0.5 s is waiting and 0.5 s is motion,
    // hence 1.5.
    Seconds(1.0f);
    EXPECT_NEAR(ScaleX(o), 1.5f, EPS);
    t->Stop();
    Seconds(1.0f);
    EXPECT_NEAR(ScaleX(o), 1.5f, EPS) << "stopped where it stood";
    // After Stop, Play carries on from the stopped place without a new delay, so 0.25 s adds 0.25.
    t->Play();
    Seconds(0.25f);
    EXPECT_NEAR(ScaleX(o), 1.75f, EPS) << "and goes on from there";
    t->Rewind();
    EXPECT_NEAR(ScaleX(o), 1.0f, EPS);
    EXPECT_FALSE(t->IsPlaying());
    // Complete jumps to the end value even though the tween was rewound and is not playing.
    t->Complete();
    EXPECT_NEAR(ScaleX(o), 2.0f, EPS);
    EXPECT_TRUE(t->IsComplete());
}

// Both tweens sit on the same object and start together, one following the time scale and one
// ignoring it, so any difference after the pause comes from that setting alone.
TEST_F(UITweenTest, Tween_UnscaledTimeRunsWhileTheGameIsPaused) {
    SceneObject* o = Widget();
    Tween* scaled = ScaleTween(o, 3.0f, 1.0f);
    auto* fade = o->AddComponent<CanvasGroup>();
    auto* unscaled = o->AddComponent<Tween>();
    unscaled->Track().Kind = ETweenKind::Alpha;
    unscaled->Track().ToAlpha = 0.0f;
    unscaled->Track().Ease = EEase::Linear;
    unscaled->Track().Duration = 1.0f;
    unscaled->SetIgnoreTimeScale(true);
    scaled->Play();
    unscaled->Play();
    Seconds(0.5f);
    EXPECT_NEAR(ScaleX(o), 2.0f, EPS);
    EXPECT_NEAR(fade->Alpha(), 0.5f, EPS);

    Time::SetTimeScale(0.0f); // the pause menu
    Seconds(0.25f);
    EXPECT_NEAR(ScaleX(o), 2.0f, EPS) << "scaled time stands still";
    EXPECT_NEAR(fade->Alpha(), 0.25f, EPS) << "unscaled time runs on";
    Time::SetTimeScale(1.0f);
    Seconds(0.25f);
    // The scaled tween has run 0.5 + 0.25 s and stands at 1 + 2 * 0.75 = 2.5, while the unscaled
    // one has had the full second.
    EXPECT_NEAR(ScaleX(o), 2.5f, EPS);
    EXPECT_TRUE(unscaled->IsComplete());
    EXPECT_NEAR(fade->Alpha(), 0.0f, EPS);

    // The same holds for a picture's colour cross-fade.
    auto* image = o->GetComponent<Image>();
    Time::SetTimeScale(0.0f);
    // The last argument says whether the fade ignores the time scale. With false it makes no
    // progress while the scale is 0, so the tint is still 1 when the next call starts a fade that
    // does run.
    image->CrossFadeAlpha(0.0f, 0.5f, false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(image->Tint().a, 1.0f);
    image->CrossFadeAlpha(0.0f, 0.5f, true);
    Seconds(0.25f);
    EXPECT_NEAR(image->Tint().a, 0.5f, EPS);
    Seconds(0.25f);
    EXPECT_NEAR(image->Tint().a, 0.0f, EPS);
    EXPECT_FALSE(image->IsFading());
}

// One loop takes 1 s, so the samples at 1.0 s and 2.0 s fall on loop borders. There a restarting
// tween already shows the start of the next loop (1.0), but after its last loop it keeps the end
// value (2.0). A yoyo of two loops ends back at 1.0.
TEST_F(UITweenTest, Tween_LoopsRestartGoBackAndForthOrAddUp) {
    struct Case {
        ELoopType type;
        int loops;
        std::vector<float> at; // scale every half second from 0.5 s on
        float duration;
    } cases[] = {
        {ELoopType::Restart, 2, {1.5f, 1.0f, 1.5f, 2.0f, 2.0f}, 2.0f},
        {ELoopType::Yoyo, 2, {1.5f, 2.0f, 1.5f, 1.0f, 1.0f}, 2.0f},
        {ELoopType::Incremental, 3, {1.5f, 2.0f, 2.5f, 3.0f, 3.5f}, 3.0f},
        {ELoopType::Yoyo, -1, {1.5f, 2.0f, 1.5f, 1.0f, 1.5f}, TweenBase::FOREVER},
    };
    for (const Case& c : cases) {
        SceneObject* o = Widget();
        Tween* t = ScaleTween(o, 2.0f, 1.0f);
        t->SetLoops(c.loops, c.type);
        EXPECT_EQ(t->Duration(), c.duration);
        t->Play();
        for (size_t i = 0; i < c.at.size(); ++i) {
            Seconds(0.5f);
            EXPECT_NEAR(ScaleX(o), c.at[i], EPS) << "loop type " << int(c.type) << " at " << 0.5f * float(i + 1);
        }
        // The samples end at 2.5 s. Two loops are over by then, three incremental ones (1 to 4 in
        // 3 s) are not, and a negative count never ends.
        EXPECT_EQ(t->IsPlaying(), c.loops < 0 || c.type == ELoopType::Incremental);
        // Hides the whole canvas, since the endless yoyo is still playing when its case is done.
        o->Parent()->SetActive(false);
    }
}

TEST_F(UITweenTest, Sequence_StepsFollowEachOtherOrJoin) {
    SceneObject* o = Widget();
    auto* group = o->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetScale({0, 1, 1});
    auto* sequence = o->AddComponent<TweenSequence>();
    sequence->SetSequenceName("InfoShow");
    TweenTrack grow;
    grow.Kind = ETweenKind::Scale;
    grow.To = {1, 1, 1};
    grow.Ease = EEase::Linear;
    grow.Duration = 0.5f;
    TweenTrack fade = grow;
    fade.Kind = ETweenKind::Alpha;
    fade.ToAlpha = 1.0f;
    // A joined step starts together with the step before it, so the fade begins at 0 and adds
    // nothing to the total.
    fade.Join = true;
    TweenTrack slide = grow;
    slide.Kind = ETweenKind::AnchoredMove;
    slide.To = {100, 0, 0};
    // A relative target is added to where the widget stands when the step begins. The last step
    // copies this flag, so its -100 leads from 100 back to 0.
    slide.Relative = true;
    slide.Delay = 0.25f;
    TweenTrack back = slide;
    back.To = {-100, 0, 0};
    back.Delay = 0.0f;
    sequence->Steps() = {grow, fade, slide, back};
    sequence->Rebuild();
    // The steps run 0 to 0.5 (grow and fade), 0.75 to 1.25 (slide after its delay) and 1.25 to
    // 1.75 (back). A step's start is counted after its delay, hence 0.75 for the slide.
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.75f);
    EXPECT_FLOAT_EQ(sequence->StepStart(1), 0.0f);
    EXPECT_FLOAT_EQ(sequence->StepStart(2), 0.75f);

    sequence->Play();
    Seconds(0.25f);
    EXPECT_NEAR(rt->Scale().x, 0.5f, EPS);
    EXPECT_NEAR(group->Alpha(), 0.5f, EPS);
    Seconds(0.375f);
    EXPECT_NEAR(rt->Scale().x, 1.0f, EPS);
    EXPECT_NEAR(rt->AnchoredPosition().x, 0.0f, EPS) << "in the pause before the slide";
    Seconds(0.375f);
    EXPECT_NEAR(rt->AnchoredPosition().x, 50.0f, EPS);
    Seconds(0.5f);
    EXPECT_NEAR(rt->AnchoredPosition().x, 50.0f, EPS) << "half way back from where the slide ended";
    Seconds(0.25f);
    EXPECT_NEAR(rt->AnchoredPosition().x, 0.0f, EPS);
    EXPECT_TRUE(sequence->IsComplete());

    // Rewinding puts every step back, earliest last: the item info is hidden again.
    sequence->Rewind();
    EXPECT_NEAR(rt->Scale().x, 0.0f, EPS);
    EXPECT_NEAR(group->Alpha(), 0.0f, EPS);
    EXPECT_NEAR(rt->AnchoredPosition().x, 0.0f, EPS);
    // Played by its id from the top of the HUD.
    sequence->SetId("info");
    // Searches the objects below the canvas and returns how many tweens it played, so an unknown
    // id gives 0.
    EXPECT_EQ(TweenBase::PlayById(*o->Parent(), "info"), 1);
    EXPECT_TRUE(sequence->IsPlaying());
    EXPECT_EQ(TweenBase::PlayById(*o->Parent(), "other"), 0);
}

// A sequence played on an object that never woke (made inactive), or whose steps changed after it did, lays its
// steps out first instead of reading past its timetable.
TEST_F(UITweenTest, Sequence_PlayedBeforeItsObjectWokeOrAfterItsStepsChanged) {
    SceneObject* o = Widget();
    o->SetActive(false);
    auto* sequence = o->AddComponent<TweenSequence>();
    TweenTrack grow;
    grow.Kind = ETweenKind::Scale;
    grow.To = {2, 2, 2};
    grow.Ease = EEase::Linear;
    grow.Duration = 0.5f;
    sequence->Steps() = {grow};
    // Rebuild is not called in this test, so Restart itself must notice that the steps have no
    // timetable yet, and again after one is added.
    sequence->Restart();
    EXPECT_FLOAT_EQ(sequence->Duration(), 0.5f);
    sequence->Steps().push_back(grow);
    sequence->Restart();
    EXPECT_FLOAT_EQ(sequence->StepStart(1), 0.5f);
    o->SetActive(true);
    // No frame has run since the last Restart, so this second covers both steps of 0.5 s. The
    // second one goes from 2 to 2 and leaves the scale there.
    Seconds(1.0f);
    EXPECT_NEAR(o->GetComponent<RectTransform>()->Scale().x, 2.0f, EPS);
}

TEST_F(UITweenTest, SceneData_PreparesTweensAndSequences) {
    LogCapture log;
    ASSERT_NE(SceneManager::LoadScene("Tweens"), nullptr);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    Scene* scene = World::Instance().ActiveScene();
    SceneObject* busted = scene->FindPath("Canvas/Busted");
    ASSERT_NE(busted, nullptr);
    auto* sequence = busted->GetComponent<TweenSequence>();
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->SequenceName(), "BustedShow");
    // Must be an ASSERT, because the next line reads the second step.
    ASSERT_EQ(sequence->Steps().size(), 2u);
    EXPECT_EQ(sequence->Steps()[1].Kind, ETweenKind::Color);
    EXPECT_TRUE(sequence->IgnoreTimeScale());
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.0f);
    EXPECT_FALSE(sequence->IsPlaying());

    // The tutorial pointer bounces by itself from the start, forever.
    auto* hint = scene->FindPath("Canvas/ImageHint")->GetComponent<Tween>();
    // The hint is not played by the test; one frame is enough for it to have started on its own.
    Step();
    EXPECT_TRUE(hint->IsPlaying());
    EXPECT_EQ(hint->Duration(), TweenBase::FOREVER);
    // The tween sits on ImageHint but moves its child Arrow, so the target path in the scene data
    // has to be resolved to an object.
    EXPECT_EQ(hint->Track().Target, scene->FindPath("Canvas/ImageHint/Arrow"));

    // With the time scale at 0 the sequence can finish only because the scene data made it ignore
    // the scale.
    Time::SetTimeScale(0.0f);
    sequence->Play();
    Seconds(1.0f);
    auto* image = busted->GetComponent<Image>();
    EXPECT_NEAR(image->GetColor().r, 1.0f, EPS);
    EXPECT_NEAR(image->GetColor().g, 0.0f, EPS);
    EXPECT_NEAR(busted->GetComponent<RectTransform>()->Scale().x, 1.2f, EPS);
    EXPECT_TRUE(sequence->IsComplete());
    Time::SetTimeScale(1.0f);

    // An anchored move on an object without a RectTransform is reported once.
    auto* wrong = scene->FindPath("NotAWidget")->GetComponent<Tween>();
    wrong->Play();
    Seconds(0.125f);
    // 0.125 s is eight frames, so a count of one shows that the message is not repeated on each of
    // them.
    EXPECT_EQ(log.Count("Tween on \"NotAWidget\": an anchored move needs a RectTransform"), 1u);
}

} // namespace
