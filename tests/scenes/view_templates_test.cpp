// Every view template of the game, built one by one under a canvas of the reference size and held
// to the rules all views share; and the check itself, shown each fault it is there to catch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/game_harness.h"
#include "platform/core/log.h"
#include "platform/render/font_library.h"
#include "platform/scene/view_object.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"
#include "scenes/template_check.h"

namespace {

namespace kit = plat::kit;

// Holds one game and one font library for a test. The game starts as the fixture is constructed,
// so SetUp only asks whether that worked, and a failure there keeps the test body from running.
class ViewTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.started()) << game_.error();
        ASSERT_TRUE(fonts_.Open()) << fonts_.Error();
    }

    std::vector<std::string> Problems(const plat::RegisteredTemplate& entry) {
        return scenetest::ProblemsOf(game_, fonts_, entry);
    }

    static harness::HarnessConfig ReferenceSize() {
        harness::HarnessConfig config;
        config.width = 1080;
        config.height = 1920;
        return config;
    }

    // The size is set before the game starts, because the canvas check compares world positions
    // with the reference size directly.
    harness::GameHarness game_{ReferenceSize()};
    plat::FontLibrary fonts_;
};

TEST_F(ViewTemplates, EveryTemplateKeepsTheRulesOfAllViews) {
    // The windows the game opens are all there, so none escapes the check.
    for (const char* name : {"MainMenu", "TopBar", "HorizontalStarMeter", "VerticalStarMeter", "BoardFrame",
                             "ExitButton", "RestartButton", "Piece", "SignInSheet", "LeaderboardView", "VideoPanel",
                             "RatingSheet", "InfoScreen", "ConfirmationScreen", "LeaveGameScreen", "SettingScreen",
                             "OutOfHeartsScreen", "ShopScreen", "TransactionScreen", "ChapterPage1", "ChapterPage10",
                             "WorldMapHUD", "LevelScreen", "UnlockChapterScreen", "ZividirariChestScreen",
                             "BadgeScreen", "BadgeSlot", "IntroStory", "WelcomeScreen", "ProfileScreen",
                             "ChangePlayerNameScreen", "ChangePlayerIconScreen"}) {
        // A missing name doesn't end the test, so one run lists all the names that are not
        // registered.
        EXPECT_NE(plat::FindTemplate(name), nullptr) << name;
    }
    // All templates run in the same game, one after another. The trace adds the template's name,
    // as a problem line may hold only a path inside it.
    for (const plat::RegisteredTemplate& entry : plat::RegisteredTemplates()) {
        SCOPED_TRACE(entry.name);
        for (const std::string& problem : Problems(entry)) ADD_FAILURE() << problem;
    }
}

// A small template that breaks one rule, with the report it must cause.
struct Fault {
    const char* name;
    plat::ViewTemplate build;
    std::vector<std::string> references;
    std::string expected;  // the start of the one problem reported
};

// Centres a 400 x 200 box, well inside the canvas, so that a case shows its own fault and not one
// of position. It also serves as a complete template where only the reference is at fault.
void Sized(plat::ViewObject& root) { root.rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {}); }

// Each template may break one rule only, since the test accepts exactly one problem for each.
const Fault kFaults[] = {
    {"ButtonWithoutAction",
     [](plat::ViewObject& root) {
         Sized(root);
         root.AddComponent<plat::Button>();
     },
     {}, "ButtonWithoutAction: a button without an action"},
    {"MissingReference", Sized, {"Panel/Title"}, "no Panel/Title"},
    {"GermanTooLong",
     [](plat::ViewObject& root) {
         Sized(root);
         // "Go" has to fit where the German text does not, or there would be two problems.
         kit::Label(root, {"Go", "Weitermachen und noch viel mehr"}, {80.0f});
     },
     {}, "GermanTooLong: \"Weitermachen"},
    {"EnglishMissing",
     [](plat::ViewObject& root) {
         Sized(root);
         // The empty text is measured as well and has to count as fitting, which leaves the
         // missing wording as the only report.
         kit::Label(root, {"", "Los"});
     },
     {}, "EnglishMissing: no English text"},
    {"OutsideTheCanvas",
     [](plat::ViewObject& root) {
         // Centred on its parent's right edge, so 100 of its 200 units stand out, far more than
         // the one pixel of slack.
         root.rect().Place({1.0f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {});
         // Only objects that draw something are checked against the canvas, so without this fill
         // the position would go unnoticed.
         kit::Fill(root, kit::kRow);
     },
     {}, "OutsideTheCanvas: lies outside the canvas"},
    {"LogsWhenBuilt",
     [](plat::ViewObject& root) {
         Sized(root);
         plat::Log::Write("Picture missing: nothing");
     },
     {}, "logged \"Picture missing: nothing\""},
};

TEST_F(ViewTemplates, TheCheckReportsEachFault) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        std::vector<std::string> problems = Problems({fault.name, fault.build, fault.references});
        // Exactly one problem shows both that the rule was caught and that the other rules stayed
        // quiet. The message tests for an empty list before it reads the first entry.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(problems[0].rfind(fault.expected, 0), 0u) << problems[0];
    }
}

}  // namespace
