// A German player reads German: every fixed label of every view template, built as the game builds
// it in a German run, shows its German form, and no English word is left in it.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/match3.h"
#include "harness/game_harness.h"
#include "platform/render/font_library.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/text_label.h"
#include "ui/translated_text.h"

namespace {

namespace kit = plat::kit;

// Words that are the same in both languages, and the names the texts share (the coins, the game's
// name, the sample player of the services' screens, the secret fortress).
const std::set<std::string> kSharedWords = {"ok",      "info", "english",  "deutsch", "level", "max",
                                            "video",   "durero", "devur",  "catnip",  "cascade", "sir",
                                            "whiskers", "mcfluff", "darev"};

std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            if (!kSharedWords.count(word)) words.insert(word);
            word.clear();
        }
    }
    return words;
}

std::string PathOf(const plat::ViewObject& o) {
    std::string path = o.name();
    for (const plat::ViewObject* p = o.parent(); p && !p->GetComponent<plat::Canvas>(); p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

TEST(GermanRun, EveryFixedLabelOfEveryTemplateShowsItsGermanFormWithNoEnglishWordLeft) {
    harness::HarnessConfig config;
    config.language = "German";
    config.width = 1080;
    config.height = 1920;
    harness::GameHarness game(config);
    ASSERT_TRUE(game.started()) << game.error();
    plat::FontLibrary fonts;
    ASSERT_TRUE(fonts.Open()) << fonts.Error();
    plat::Engine& engine = game.engine();

    int checked = 0;
    for (const plat::RegisteredTemplate& entry : plat::RegisteredTemplates()) {
        SCOPED_TRACE(entry.name);
        plat::ViewObject& canvas = engine.CreateRoot("GermanCheck");
        canvas.AddComponent<plat::Canvas>(100);
        plat::ViewObject& parent = canvas.AddChild("Parent");
        parent.rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, entry.parentSize, {});
        plat::ViewObject& root = engine.Instantiate(entry.build, &parent, entry.name);
        game::TranslateFixedTexts(root);  // as a scene load or a pop-up's creation does
        game.Step();

        std::vector<plat::TextLabel*> labels;
        root.GetComponentsInChildren(labels);
        for (plat::TextLabel* label : labels) {
            const auto* fixed = label->GetComponent<kit::FixedText>();
            if (!fixed || !label->viewObject().activeInHierarchy()) continue;
            ++checked;
            const std::string where = PathOf(label->viewObject());
            EXPECT_EQ(label->text(), fixed->wording().german) << where;
            const std::set<std::string> german = Words(fixed->wording().german);
            for (const std::string& word : Words(fixed->wording().english)) {
                EXPECT_FALSE(german.count(word)) << where << ": \"" << word << "\" is English in \""
                                                 << fixed->wording().german << "\"";
            }
            const float scale = plat::DrawContext::PixelScale(label->viewObject().rect().LocalToWorld());
            EXPECT_TRUE(label->Fits(label->text(), fonts, scale)) << where << ": \"" << label->text() << "\" is clipped";
        }
        engine.Destroy(&canvas);
        game.Step();
    }
    EXPECT_GT(checked, 20);  // the scan reached the templates' labels
}

// The board writes its captions itself as the score changes, so they follow the language too.
TEST(GermanRun, TheLevelsScoreAndBestCaptionsAreGerman) {
    for (const char* language : {"German", "English"}) {
        SCOPED_TRACE(language);
        harness::HarnessConfig config;
        config.language = language;
        config.level = "1-1";
        harness::GameHarness game(config);
        ASSERT_TRUE(game.started()) << game.error();
        game.Step();
        const plat::ViewObject* board = game.engine().FindWithTag("Match3");
        ASSERT_NE(board, nullptr);
        const game::Match3* match3 = board->GetComponent<game::Match3>();
        const bool german = std::string(language) == "German";
        EXPECT_EQ(match3->views.scoreText->text(), german ? "PUNKTE\n0" : "SCORE\n0");
        EXPECT_EQ(match3->views.highscoreText->text(), german ? "REKORD\n0" : "BEST\n0");
    }
}

}  // namespace
