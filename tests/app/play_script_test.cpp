// Reading play scripts: what each line means, and what is wrong with a wrong one.
#include "app/play_script.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace {

using app::ParsePlayScript;
using app::ScriptCommand;

TEST(PlayScript, ReadsEveryCommandAndItsTime) {
    auto r = ParsePlayScript("walk.play",
                             "# a walk through level 1-1\n"
                             "\n"
                             "@12 tap MainUI/Level Select/Play\n"
                             "@2.5s drag 0,11 up\n"
                             "drag 7,0 left\n"
                             "   key Left Shift   \n"
                             "text \"Mister \\\"Whiskers\\\" \\\\o/\"\n"
                             "pause\n"
                             "resume\n"
                             "wait 1.5\n"
                             "wait 0.25 real\n"
                             "screenshot shots/board end.png\n"
                             "expect \"Start button clicked\"\n"
                             "@400 quit\n");
    ASSERT_EQ(r.error, "");
    const auto& l = r.script.lines;
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(l[0].number, 3);
    EXPECT_EQ(l[0].atFrame, 12u);
    EXPECT_EQ(l[0].text, "MainUI/Level Select/Play");
    EXPECT_EQ(l[1].atSeconds, 2.5);
    EXPECT_EQ(l[1].cell, (game::Point{0, 11}));
    EXPECT_EQ(l[1].to, (game::Point{0, 10}));  // up the screen is the row above
    EXPECT_FALSE(l[2].atFrame || l[2].atSeconds);
    EXPECT_EQ(l[2].to, (game::Point{6, 0}));
    EXPECT_EQ(l[3].keycode, SDLK_LSHIFT);
    EXPECT_EQ(l[4].text, "Mister \"Whiskers\" \\o/");
    EXPECT_EQ(l[5].command, ScriptCommand::Pause);
    EXPECT_EQ(l[6].command, ScriptCommand::Resume);
    EXPECT_EQ(l[7].seconds, 1.5);
    EXPECT_FALSE(l[7].realSeconds);
    EXPECT_TRUE(l[8].realSeconds);
    EXPECT_EQ(l[9].text, "shots/board end.png");
    EXPECT_EQ(l[10].text, "Start button clicked");
    EXPECT_EQ(l[11].command, ScriptCommand::Quit);
    EXPECT_EQ(l[11].number, 14);

    // Written out line by line, the script reads back the same.
    std::string written;
    for (const auto& line : l) written += app::FormatScriptLine(line) + "\n";
    auto again = ParsePlayScript("walk.play", written);
    ASSERT_EQ(again.error, "");
    ASSERT_EQ(again.script.lines.size(), l.size());
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(app::FormatScriptLine(again.script.lines[i]), app::FormatScriptLine(l[i]));
        EXPECT_EQ(again.script.lines[i].keycode, l[i].keycode);
    }
}

struct WrongLine {
    const char* text;
    const char* error;
};

TEST(PlayScript, AWrongLineIsNamedByFileLineAndWhatIsWrong) {
    const WrongLine cases[] = {
        {"jump 3", "unknown command 'jump' (tap, drag, key, text, pause, resume, wait, screenshot, expect or quit)"},
        {"Tap MainUI/StartButton", "unknown command 'Tap' (tap, drag, key, text, pause, resume, wait, screenshot, expect or quit)"},
        {"@0 quit", "'@0' is not a time: @FRAME (a whole number from 1) or @SECONDSs, such as @120 or @2.5s"},
        {"@-3s quit", "'@-3s' is not a time: @FRAME (a whole number from 1) or @SECONDSs, such as @120 or @2.5s"},
        {"@1.5 quit", "'@1.5' is not a time: @FRAME (a whole number from 1) or @SECONDSs, such as @120 or @2.5s"},
        {"@infs quit", "'@infs' is not a time: @FRAME (a whole number from 1) or @SECONDSs, such as @120 or @2.5s"},
        {"@120", "@120 needs a command after it"},
        {"tap", "tap needs the path of a view object, such as tap MainUI/StartButton"},
        {"drag 3,5", "drag takes a cell and a direction, such as drag 3,5 right"},
        {"drag 3,5 right now", "drag takes a cell and a direction, such as drag 3,5 right"},
        {"drag 8,2 left", "'8,2' is not a cell of the board (x 0 to 7, y 0 to 11)"},
        {"drag 3;5 left", "'3;5' is not a cell of the board (x 0 to 7, y 0 to 11)"},
        {"drag -1,5 left", "'-1,5' is not a cell of the board (x 0 to 7, y 0 to 11)"},
        {"drag 3,5 sideways", "'sideways' is not a direction (up, down, left or right)"},
        {"drag 7,5 right", "dragging 7,5 right leaves the board"},
        {"drag 0,0 up", "dragging 0,0 up leaves the board"},
        {"key", "key needs a key name, such as key Escape"},
        {"key Escap", "'Escap' is not a key name (SDL's names, such as Escape, Return, A, F1)"},
        {"text Whiskers", "text takes quoted text, such as text \"Whiskers\""},
        {"text \"Whiskers", "the quoted text has no closing quote"},
        {"text \"Whis\"kers\"", "nothing may follow the closing quote"},
        {"expect Start button clicked", "expect takes a quoted log line, such as expect \"Start button clicked\""},
        {"pause now", "pause takes nothing after it"},
        {"resume 2", "resume takes nothing after it"},
        {"quit please", "quit takes nothing after it"},
        {"wait", "wait takes seconds from 0 and maybe real, such as wait 1.5 or wait 1.5 real"},
        {"wait -1", "wait takes seconds from 0 and maybe real, such as wait 1.5 or wait 1.5 real, not '-1'"},
        {"wait 2 game", "wait takes seconds from 0 and maybe real, such as wait 1.5 or wait 1.5 real, not '2 game'"},
        {"wait 1s", "wait takes seconds from 0 and maybe real, such as wait 1.5 or wait 1.5 real, not '1s'"},
        {"screenshot", "screenshot needs a file, such as screenshot board.png"},
    };
    for (const WrongLine& c : cases) {
        // The wrong line is the third; the lines before it are good.
        auto r = ParsePlayScript("bug.play", "# report\n@10 key A\n" + std::string(c.text) + "\nquit\n");
        EXPECT_EQ(r.error, std::string("bug.play:3: ") + c.error) << c.text;
        EXPECT_TRUE(r.script.lines.empty()) << c.text;
    }
}

TEST(PlayScript, TimesOnlyGoForwardEachKindAgainstItsOwn) {
    const WrongLine cases[] = {
        {"@20 key A\nkey B\n@19 key C", "bug.play:3: @19 is earlier than @20 on line 1: times only go forward"},
        {"@2.5s key A\n@30 key B\n@2.25s key C", "bug.play:3: @2.250s is earlier than @2.500s on line 1: times only go forward"},
        {"@20 key A\n@1.0s key B\n@20 key C\n@0.5s key D", "bug.play:4: @0.500s is earlier than @1.000s on line 2: times only go forward"},
        {"@20 key A\n@20 key B\n@0.1s key C", ""},
    };
    for (const WrongLine& c : cases) EXPECT_EQ(ParsePlayScript("bug.play", c.text).error, c.error) << c.text;
}

TEST(PlayScript, AFileThatCannotBeReadIsNamed) {
    auto r = app::ReadPlayScript("/nonexistent/walk.play");
    EXPECT_EQ(r.error, "/nonexistent/walk.play: cannot be read (No such file or directory)");
}

}  // namespace
