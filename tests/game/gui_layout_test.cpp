// The menus and the in-game screen on real screens: every text of every scene and template shows whole in every
// language on a 4:3 window, a 16:9 one and a phone, and every button of the menu stays on the screen and takes
// clicks from 4:3 to 21:9.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/LocalizationManager.h"
#include "core/Messages.h"
#include "engine/core/Screen.h"
#include "engine/data/DataNode.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScroller.h"
#include "engine/ui/UISystem.h"
#include "gui/views/AdsConsentView.h"
#include "gui/views/CreditsView.h"
#include "gui/views/DifficultySelectionView.h"
#include "gui/views/LegalView.h"
#include "gui/views/StartView.h"
#include "support/TestTemp.h"
#include "support/WorldFixture.h"

namespace {

const std::string SOURCE_ASSETS = std::string(MERROWBY_SOURCE_DIR) + "/assets/";
const char* const LANGUAGES[] = {"en", "cs", "pt", "ru", "uk"};
struct ScreenSize {
    int w, h; // px
};
// A 4:3 window, the usual 16:9 one and a phone held sideways.
const ScreenSize TEXT_SCREENS[] = {{1024, 768}, {1280, 720}, {2400, 1080}};
// From 4:3 to 21:9, a letterbox-thin window and a 16:10 one.
const ScreenSize BUTTON_SCREENS[] = {{1024, 768}, {1280, 800}, {1280, 720}, {2400, 1080}, {2560, 1080}, {1280, 400}};
const engine::Vector2 REFERENCE{1920, 1080}; // the menus' reference resolution, px

std::string Name(const ScreenSize& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// Texts below `root` that do not show whole on the screen as it is now; a scrolled text may be longer than its box.
void CollectCutTexts(const engine::SceneObject& root, const ScreenSize& screen, const std::string& where,
                     std::vector<std::string>& out) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts) {
        // Read from the object: a text not yet brought to life has not linked its rectangle.
        auto* rt = text->GetObject()->GetComponent<engine::RectTransform>();
        if (!rt || text->GetObject()->GetComponent<engine::TextScroller>()) continue;
        const engine::Canvas* canvas = rt->RootCanvas();
        // A template's texts are shown on a menu or HUD canvas: at that canvas's scale.
        float scale = canvas ? canvas->ScaleFactor()
                             : engine::CanvasScaler::ExpandFactorFor(engine::Vector2(float(screen.w), float(screen.h)),
                                                                     REFERENCE);
        const engine::TextLayout& layout = text->Layout(rt->Size(), scale);
        if (!layout.FitsBox()) {
            out.push_back(where + " " + Name(screen) + " " + text->GetObject()->Path() + ": \"" + text->GetText() +
                          "\" (" + std::to_string(layout.LineCount()) + " of " +
                          std::to_string(layout.TotalLineCount()) + " lines shown)");
        }
    }
}

std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += "\n  " + line;
    return all;
}

class GUILayoutTest : public WorldTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_SavedSize = {engine::Screen::Width(), engine::Screen::Height()};
        m_Prefs = (TestTemp() / ("merrowby-layout-" + std::to_string(::getpid()) + ".json")).string();
        std::filesystem::remove(m_Prefs);
        engine::Prefs::Instance().Open(m_Prefs);
        Messages::Deinitialize();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Messages::Deinitialize();
        engine::Prefs::Instance().DeleteAll();
        std::filesystem::remove(m_Prefs);
        UseLanguage("");
        engine::Screen::SetSize(m_SavedSize.first, m_SavedSize.second);
    }

    static void UseLanguage(const std::string& code) {
        LocalizationManager::SetLanguageOverride(code);
        LocalizationManager::ReloadLanguage();
    }
    static void UseScreen(const ScreenSize& s) { engine::Screen::SetSize(s.w, s.h); }

    // The objects of a scene file or a template, built as the game builds them but not brought to life.
    static std::vector<std::unique_ptr<engine::SceneObject>> Build(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string name = std::filesystem::relative(file, SOURCE_ASSETS).generic_string();
        std::string error;
        std::unique_ptr<engine::DataDocument> doc = engine::DataDocument::Parse(text.str(), name, &error);
        std::vector<std::unique_ptr<engine::SceneObject>> built;
        EXPECT_NE(doc, nullptr) << error;
        if (!doc) return built;
        engine::SceneBuilder builder(name);
        engine::DataNode objects = doc->Root().Get("objects");
        if (objects.IsArray()) {
            for (size_t i = 0; i < objects.Size(); ++i)
                built.push_back(builder.Build(objects.At(i), ""));
        } else {
            built.push_back(builder.Build(doc->Root(), ""));
        }
        builder.ResolveReferences();
        return built;
    }

    // The menu as a player first sees it, in the language in use: the terms accepted, the start view open.
    void OpenMenu() {
        engine::World::Instance().Reset();
        Messages::Deinitialize();
        engine::Prefs::Instance().DeleteAll();
        ASSERT_NE(engine::SceneManager::LoadScene("StartScene"), nullptr);
        Step(3);
        Click<LegalView>("ButtonAccept");
        Click<AdsConsentView>("ButtonReject");
        auto* start = engine::World::Instance().FindComponent<StartView>(true);
        ASSERT_TRUE(start && start->IsOpened());
    }
    // Taps the middle of a button of an open view, as a player's finger would.
    template <class T> void Click(const char* name) {
        T* view = engine::World::Instance().FindComponent<T>(true);
        ASSERT_TRUE(view && view->IsOpened()) << name;
        auto* button = view->GetObject()->template GetComponentInChildren<engine::Button>(name, true);
        ASSERT_NE(button, nullptr) << name;
        engine::Rect r = button->GetObject()->template GetComponent<engine::RectTransform>()->CanvasBounds();
        engine::Input::Instance().InjectTap(engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
        Step(3);
    }

    // Every button of the menu, shown or not, lies on each screen; those of the topmost view take a click at their
    // middle.
    template <class TopView> void ExpectButtonsOnScreenAndClickable(const std::string& state) {
        auto* top = engine::World::Instance().FindComponent<TopView>(true);
        ASSERT_TRUE(top && top->IsOpened()) << state;
        std::vector<engine::Button*> buttons;
        engine::World::Instance().FindComponents(buttons, true);
        ASSERT_GE(buttons.size(), 15u) << state;
        for (const ScreenSize& screen : BUTTON_SCREENS) {
            engine::Screen::SetSize(screen.w, screen.h);
            Step(); // the widgets that take clicks are found by the last frame's layout
            for (engine::Button* button : buttons) {
                engine::Rect r = button->GetObject()->GetComponent<engine::RectTransform>()->CanvasBounds();
                std::string where = state + ", " + Name(screen) + ": " + button->GetObject()->Path();
                EXPECT_GE(r.x, 0.0f) << where;
                EXPECT_GE(r.y, 0.0f) << where;
                EXPECT_LE(r.x + r.width, float(screen.w)) << where;
                EXPECT_LE(r.y + r.height, float(screen.h)) << where;
                bool inTop = false;
                for (const engine::SceneObject* o = button->GetObject(); o && !inTop; o = o->Parent())
                    inTop = o == top->GetObject();
                if (!inTop || !button->GetObject()->ActiveInHierarchy()) continue;
                engine::Vector2 middle(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
                engine::SceneObject* hit = engine::UISystem::Instance().Raycast(middle);
                bool onButton = false;
                for (engine::SceneObject* o = hit; o && !onButton; o = o->Parent())
                    onButton = o == button->GetObject();
                EXPECT_TRUE(onButton) << where << " is covered by " << (hit ? hit->Path() : std::string("nothing"));
            }
        }
    }

    std::string m_Prefs;
    std::pair<int, int> m_SavedSize{1280, 720};
};

// One language at a time: each lays out its own glyphs at every size of three screens.
using GUILayoutLanguageTest = GUILayoutTest;

TEST_P(GUILayoutLanguageTest, EveryTextOfEverySceneAndTemplateShowsWhole) {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCE_ASSETS + folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        }
    }
    ASSERT_GT(files.size(), 3u);
    std::vector<std::string> cut;
    size_t checked = 0;
    const char* language = GetParam();
    UseLanguage(language);
    for (const std::filesystem::path& file : files) {
        std::vector<std::unique_ptr<engine::SceneObject>> objects = Build(file);
        for (const ScreenSize& screen : TEXT_SCREENS) {
            UseScreen(screen);
            for (const auto& object : objects) {
                if (!object) continue;
                std::vector<engine::Text*> texts;
                object->GetComponentsInChildren(texts, true);
                checked += texts.size();
                CollectCutTexts(*object, screen, std::string(language) + " " + file.filename().string(), cut);
            }
        }
    }
    EXPECT_GT(checked, 100u) << "hardly any texts found: were the scenes read?";
    EXPECT_TRUE(cut.empty()) << "texts cut:" << Join(cut);
}

TEST_P(GUILayoutLanguageTest, TextsTheMenuFillsInShowWhole) {
    std::vector<std::string> cut;
    const char* language = GetParam();
    UseLanguage(language);
    OpenMenu();
    engine::Scene* menu = engine::World::Instance().FindScene("StartScene");
    ASSERT_NE(menu, nullptr);
    for (const ScreenSize& screen : TEXT_SCREENS) {
        UseScreen(screen);
        for (size_t i = 0; i < menu->RootCount(); ++i)
            CollectCutTexts(*menu->Root(i), screen, language, cut);
    }
    EXPECT_TRUE(cut.empty()) << "texts cut:" << Join(cut);
}

TEST_F(GUILayoutTest, EveryMenuButtonLiesOnTheScreenAndTakesClicksFromFourThreeToTwentyOneNine) {
    UseLanguage("ru");
    ASSERT_NE(engine::SceneManager::LoadScene("StartScene"), nullptr);
    Step(3);
    ExpectButtonsOnScreenAndClickable<LegalView>("the legal dialog");
    Click<LegalView>("ButtonAccept");
    ExpectButtonsOnScreenAndClickable<AdsConsentView>("the ads dialog");
    Click<AdsConsentView>("ButtonReject");
    ExpectButtonsOnScreenAndClickable<StartView>("the start view");
    Click<StartView>("ButtonStart");
    ExpectButtonsOnScreenAndClickable<DifficultySelectionView>("the difficulty choice");
    Click<DifficultySelectionView>("ButtonBack");
    Click<StartView>("ButtonCredits");
    ExpectButtonsOnScreenAndClickable<CreditsView>("the credits");
}

INSTANTIATE_TEST_SUITE_P(Languages, GUILayoutLanguageTest, ::testing::ValuesIn(LANGUAGES),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
