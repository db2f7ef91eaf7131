// Input files: a replay drives the menu exactly as a player would, gives the same frames every time, records to a
// file that replays the same again, and bad lines or missing widgets are reported with their line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/TestTemp.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Ends in a slash so that a file name can follow directly; on its own it is also the directory
// that must be refused as an input file.
const std::string INPUT_DIR = std::string(MERROWBY_FIXTURES_DIR) + "/input/";
// Must stay above 33, the highest frame looked up in Run::frames.
constexpr int FRAMES = 40;

// A file that cannot be opened gives an empty string, so a missing recording or log shows up as a
// failed find in the caller.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class InputScriptTest : public UITest {
protected:
    // Script frame N is seen in frames[N], one line of text per step; the other fields hold the
    // state after the last step.
    struct Run {
        std::vector<std::string> frames;
        int clicks = 0;
        float slider = 0.0f;
        bool toggle = false;
    };

    // The menu from scratch, the file replayed into it, and what the player saw in every frame.
    Run Replay(const std::string& path, const std::string& recordTo = "") {
        TaskScheduler::StopAll();
        World::Instance().Reset();
        Time::Reset();
        Input::Instance().Reset();
        UISystem::Instance().Events().Reset();
        // The menu script loses the focus at frame 33, so a replay must not start from what an
        // earlier one left behind.
        Screen::SetFocused(true);
        EXPECT_NE(SceneManager::LoadScene("Menu"), nullptr);
        Scene* scene = World::Instance().ActiveScene();
        Run run;
        auto* button = scene->FindPath("Canvas/ButtonBack")->GetComponent<Button>();
        button->OnClick().AddListener([&run] { ++run.clicks; });
        auto* slider = scene->FindPath("Canvas/SliderMusicVolume")->GetComponent<Slider>();
        auto* toggle = scene->FindPath("Canvas/Toggle")->GetComponent<Toggle>();
        Input& input = Input::Instance();
        EXPECT_TRUE(input.PlayFile(path));
        // Started after PlayFile but before the first Step, so that both count frames from the
        // same start: the tap seen in frames[8] is recorded as frame 8.
        if (!recordTo.empty()) input.StartRecording(recordTo);
        for (int f = 0; f < FRAMES; ++f) {
            Step();
            char line[512];
            SceneObject* selected = EventSystem::Current().SelectedObject();
            // Floats are printed to six decimals, and replays are compared as this text. The two
            // digits after crouch are held and pressed in this frame. n is the length the whole
            // text needs, so it has to fit the buffer.
            int n =
                std::snprintf(line, sizeof line,
                              "h %.6f v %.6f mx %.6f my %.6f crouch %d%d slider %.6f toggle %d "
                              "clicks %d selected %s touches",
                              input.GetAxis("Horizontal"), input.GetAxis("Vertical"), input.GetAxis("Mouse X"),
                              input.GetAxis("Mouse Y"), input.GetButton("Crouch"), input.GetButtonDown("Crouch"),
                              slider->Value(), toggle->IsOn(), run.clicks, selected ? selected->Name().c_str() : "-");
            // Copied out before the loop below reuses the buffer for the touches, each written as
            // id:phase@x,y.
            std::string s(line, size_t(n));
            for (const Touch& t : input.Touches()) {
                std::snprintf(line, sizeof line, " %d:%d@%.3f,%.3f", t.FingerId, int(t.Phase), t.Position.x,
                              t.Position.y);
                s += line;
            }
            run.frames.push_back(s);
        }
        if (!recordTo.empty()) {
            EXPECT_TRUE(input.StopRecording());
        }
        run.slider = slider->Value();
        run.toggle = toggle->IsOn();
        return run;
    }
};

// Runs the script twice and then its own recording, comparing every frame as text. Only the first
// run records, so the second also shows that recording does not change the play. The slider ends
// at 0.85: 0.75 from the drag and 0.1 from the nudge.
TEST_F(InputScriptTest, Replay_DrivesTheMenuAndGivesTheSameFramesTwice) {
    std::string recording = (TestTemp() / "merrowby-menu-recording.txt").string();
    LogCapture log;
    Run first = Replay(INPUT_DIR + "menu.txt", recording);
    EXPECT_TRUE(log.Lines().size() == 1 && log.Contains("Input recorded to")) << log.Lines().front();

    // What the player did: the slider dragged to three quarters then nudged right, the toggle on, one click.
    EXPECT_FLOAT_EQ(first.slider, 0.85f);
    EXPECT_TRUE(first.toggle);
    EXPECT_EQ(first.clicks, 1);
    EXPECT_NE(first.frames[22].find("crouch 11"), std::string::npos) << first.frames[22];
    EXPECT_NE(first.frames[15].find("h 0.500000"), std::string::npos) << first.frames[15];
    // Finger 0 in phase 0, which is began; the 4 looked for in frame 33 is canceled.
    EXPECT_NE(first.frames[8].find("0:0@200.000,260.000"), std::string::npos) << "the click taps the toggle's middle";
    EXPECT_NE(first.frames[33].find(":4@"), std::string::npos) << "losing the focus cancels the finger";

    Run second = Replay(INPUT_DIR + "menu.txt");
    ASSERT_EQ(second.frames.size(), first.frames.size());
    for (size_t f = 0; f < first.frames.size(); ++f)
        EXPECT_EQ(second.frames[f], first.frames[f]) << "frame " << f;

    // The recording replays to the same frames again, clicks now as the touches they were.
    std::string recorded = ReadAll(recording);
    // The script names the toggle, while the recording keeps the place that was tapped, so
    // replaying it needs no widget lookup.
    EXPECT_NE(recorded.find("8 touch down 0 200"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("33 focus lost"), std::string::npos);
    Run third = Replay(recording);
    for (size_t f = 0; f < first.frames.size(); ++f)
        EXPECT_EQ(third.frames[f], first.frames[f]) << "frame " << f;
    std::filesystem::remove(recording);
}

// Errors come at two moments: malformed lines are logged while PlayFile reads the file, which
// still succeeds, and lines naming a missing axis or widget are logged when their frame plays.
TEST_F(InputScriptTest, BadLinesAndMissingWidgetsAreReportedWithTheirLine) {
    LogCapture log;
    ASSERT_NE(SceneManager::LoadScene("Menu"), nullptr);
    std::string path = INPUT_DIR + "broken.txt";
    ASSERT_TRUE(Input::Instance().PlayFile(path));
    struct Expected {
        int line;
        const char* what;
    } expected[] = {
        {3, "a frame number (or +frames) must come first"},
        {4, "an action must follow the frame"},
        {5, "unknown action \"tuch\""},
        {6, "expected touch down FINGER X Y"},
        {7, "unknown key \"Hyper\""},
        {8, "expected mouse move X Y [DX DY]"},
        {9, "expected pad down|up BUTTON"},
        {10, "expected stick Left|Right X Y"},
        {11, "expected axis NAME VALUE"},
        {12, "expected focus lost|gained"},
        {13, "expected click OBJECT/PATH"},
        {14, "a frame number (or +frames) must come first"},
    };
    for (const Expected& e : expected) {
        EXPECT_TRUE(log.Contains(path + ":" + std::to_string(e.line) + ": " + e.what)) << e.line;
    }
    EXPECT_EQ(log.Lines().size(), std::size(expected));

    // The good lines play; the widgets that are missing or hidden are reported when their turn comes.
    Step();
    EXPECT_EQ(Input::Instance().TouchCount(), 1);
    Step(8);
    EXPECT_TRUE(log.Contains(path + ":15: no input axis \"Throttle\""));
    EXPECT_TRUE(log.Contains(path + ":16: cannot click \"Canvas/Nope\": there is no object at that path"));
    EXPECT_TRUE(log.Contains(path + ":17: cannot click \"Canvas/Hidden\": the object is not active"));
    // An ended touch is listed for a single frame, so the number of steps above matters: one more
    // and this finger would be gone.
    EXPECT_EQ(Input::Instance().GetTouch(0).Phase, ETouchPhase::Ended);
    EXPECT_FALSE(Input::Instance().IsPlaying());

    log.Clear();
    EXPECT_FALSE(Input::Instance().PlayFile(INPUT_DIR + "no-such-file.txt"));
    EXPECT_TRUE(log.Contains("Cannot read the input file"));
    // Covers what the parser accepts: a relative frame with no line before it, a Windows line end,
    // blank and comment lines, an axis name with a space in it, and a frame lower than the one
    // before. Three of the five lines are events.
    auto script = InputScript::Parse("+2 key down W\n+3 key up W\r\n\n  # a comment\n1 axis Mouse X -0.5\n", "inline");
    EXPECT_EQ(script->ErrorCount(), 0);
    EXPECT_EQ(script->EventCount(), 3u);
}

TEST_F(InputScriptTest, FramesPastTheLastOneAndDirectoriesAreRefused) {
    LogCapture log;
    // A relative frame adds to the line before: 5 + 2147483642 = 2147483647, the largest int and
    // still allowed.
    auto script = InputScript::Parse("5 key down W\n+2147483642 key up W\n", "near");
    EXPECT_EQ(script->ErrorCount(), 0) << "the last frame itself can be reached";
    std::unique_ptr<InputScript> overflow = InputScript::Load(INPUT_DIR + "overflow.txt");
    ASSERT_NE(overflow, nullptr);
    // The bad line is dropped and the good one kept, so Load still returns a script; for the
    // directory below it returns null.
    EXPECT_EQ(overflow->ErrorCount(), 1);
    EXPECT_EQ(overflow->EventCount(), 1u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], INPUT_DIR + "overflow.txt:3: +2147483647 goes past the last frame a replay can reach "
                                          "(2147483647) in \"+2147483647 key up W\"");

    log.Clear();
    EXPECT_EQ(InputScript::Load(INPUT_DIR), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "The input file \"" + INPUT_DIR + "\" is a directory, not a file of input lines");
}

// Gives the exit code of the game, or -1 if the command did not exit normally. A crash may also
// appear as the shell's 128 plus the signal number; neither can be mistaken for the 0 or 2 the
// test expects. The shell splits args at spaces, so a path in it must hold none.
int RunGame(const std::string& args) {
    std::string command = std::string(MERROWBY_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(InputScriptTest, GameReplaysAndRecordsFromTheCommandLine) {
    auto temp = TestTemp();
    std::string recording = (temp / "merrowby-cli-recording.txt").string();
    std::string logFile = (temp / "merrowby-cli-input.log").string();
    std::string prefs = (temp / "merrowby-cli-input-prefs.json").string();
    // A log left by an earlier run could otherwise satisfy the checks below.
    std::filesystem::remove(logFile);
    std::string common = "--headless --frames 40 --dt 0.02 --prefs " + prefs + " --log " + logFile;
    EXPECT_EQ(RunGame(common + " --input " + INPUT_DIR + "menu.txt --record " + recording), 0);
    std::string recorded = ReadAll(recording);
    // Touches given by coordinates are recorded even though this scene lacks the menu's widgets.
    // The C key at frame 22 is the crouch seen in frames[22] above.
    EXPECT_NE(recorded.find("2 touch down 0 300 400"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("22 key down C"), std::string::npos);
    // The start scene has no such widget: the click is reported with its line, and the run goes on.
    std::string log = ReadAll(logFile);
    EXPECT_NE(log.find("menu.txt:7: cannot click \"Canvas/Toggle\""), std::string::npos) << log;

    // An input file that cannot be read, or has a bad line, is a bad argument: the game does not start.
    EXPECT_EQ(RunGame(common + " --input " + INPUT_DIR + "broken.txt"), 2);
    // Input::PlayFile accepts this same file and plays its good lines; the command line is
    // stricter. Each text looked for from here on belongs to one run, so messages of the other
    // runs cannot satisfy it.
    EXPECT_NE(ReadAll(logFile).find("broken.txt:5: unknown action \"tuch\""), std::string::npos);
    EXPECT_EQ(RunGame(common + " --input " + INPUT_DIR + "missing.txt"), 2);
    EXPECT_NE(ReadAll(logFile).find("Cannot read the input file"), std::string::npos);
    EXPECT_EQ(RunGame(common + " --input " + INPUT_DIR + "overflow.txt"), 2);
    EXPECT_NE(ReadAll(logFile).find("overflow.txt:3: +2147483647 goes past the last frame"), std::string::npos);
    EXPECT_EQ(RunGame(common + " --input " + INPUT_DIR), 2);
    EXPECT_NE(ReadAll(logFile).find("is a directory, not a file of input lines"), std::string::npos);
    // An option without its value. No frame limit is passed here, so the game has to stop at its
    // arguments.
    EXPECT_EQ(RunGame("--input"), 2);
    std::filesystem::remove(recording);
    std::filesystem::remove(logFile);
    std::filesystem::remove(prefs);
}

} // namespace
