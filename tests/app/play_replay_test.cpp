// Play scripts through the whole game: a play recorded from real input replays to the same end,
// each line runs in the frame it names, and a line that cannot run stops the run naming it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/play_input.h"
#include "app/play_recorder.h"
#include "app/play_session.h"
#include "board/match3.h"
#include "board/move_finder.h"
#include "harness/game_harness.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "online/play_games_controller.h"
#include "platform/services/games_service.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/saved_keys.h"
#include "records/game_content.h"

namespace {

namespace fs = std::filesystem;
using game::Point;

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "catnip-script-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Keeps the game's log out of the test output and starts each run with an empty capture.
struct QuietLog {
    QuietLog() {
        plat::Log::SetEchoToStderr(false);
        plat::Log::ClearCaptured();
    }
    ~QuietLog() { plat::Log::SetEchoToStderr(true); }
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The script's lines, without its comments.
std::vector<std::string> CommandLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadText(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

app::Options HeadlessOptions(const TempDir& data) {
    app::Options o;
    o.headless = true;
    o.seed = 7;
    o.dataDir = data.path.string();
    return o;
}

// The scripts play as a player who has met the tutorial of the first level start and the cats'
// dialogues on the map, and has answered the games service's login prompt.
app::Options Headless(const TempDir& data) {
    harness::SaveTutorialSeen(data.path.string());
    harness::SaveDialoguesSeen(data.path.string());
    harness::SaveSignInDeclined(data.path.string());
    return HeadlessOptions(data);
}

game::Match3* BoardOf(app::App& a) {
    plat::ViewObject* tagged = a.engine().FindWithTag("Match3");
    return tagged ? tagged->GetComponent<game::Match3>() : nullptr;
}

struct EndState {
    std::vector<std::string> rows;
    int score = 0;
    int turns = 0;
    uint64_t frame = 0;
    std::vector<std::string> log;
    bool operator==(const EndState&) const = default;
};

EndState EndOf(app::App& a) {
    EndState s;
    const game::Match3& board = *BoardOf(a);
    for (int y = 0; y < game::BoardGrid::kHeight; ++y) {
        std::string row;
        for (int x = 0; x < game::BoardGrid::kWidth; ++x) row += std::to_string(board.getValueAtPoint({x, y})) + " ";
        s.rows.push_back(row);
    }
    s.score = board.score;
    s.turns = board.turns;
    s.frame = a.engine().frameCount();
    s.log = plat::Log::Captured();
    return s;
}

// A player at a window: SDL events, handed to the app as its window would, one frame at a time.
class SdlPlayer {
public:
    explicit SdlPlayer(app::App& a) : app_(a) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_.Step();
    }
    void Mouse(Uint32 type, plat::Vec2 screen) {
        SDL_Event e{};
        e.type = type;
        // Window coordinates run down from the top.
        int x = static_cast<int>(std::lround(screen.x));
        int y = static_cast<int>(std::lround(app_.engine().screenHeight() - screen.y));
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    void Text(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        SDL_PushEvent(&e);
    }
    // Not the scripts' quick gesture: a hold, three moves, a rest, the release.
    void DragCell(Point from, Point to) {
        plat::Vec2 a = *app::CellCentreOnScreen(app_.engine(), from);
        plat::Vec2 b = *app::CellCentreOnScreen(app_.engine(), to);
        Mouse(SDL_MOUSEBUTTONDOWN, a);
        Frames(2);
        for (int i = 1; i <= 3; ++i) {
            Mouse(SDL_MOUSEMOTION, plat::Vec2::Lerp(a, b, i / 3.0f));
            Frames(1);
        }
        Frames(2);
        Mouse(SDL_MOUSEBUTTONUP, b);
        Frames(1);
    }
    bool Settle() {
        for (int i = 0; i < 1200; ++i) {
            game::Match3* b = BoardOf(app_);
            if (b && b->IsInteractionPossible() && !b->gravityPending) return true;
            app_.Step();
        }
        return false;
    }

private:
    app::App& app_;
};

TEST(PlayScripts, ARecordedPlayReplaysToTheSameBoardScoreAndLog) {
    QuietLog quiet;
    TempDir recordData, replayData;
    const fs::path script = recordData.path / "play.play";
    std::vector<std::string> drags;
    EndState recorded;
    int levelTurns = 0;
    {
        app::Options o = Headless(recordData);
        o.level = "1-1";
        o.record = script.string();
        app::PlaySession session(o);
        ASSERT_TRUE(session.Start()) << session.error();
        SdlPlayer player(session.app());
        ASSERT_TRUE(player.Settle());
        plat::Vec2 exit = *app::ViewCentreOnScreen(session.app().engine(), "MainUI/ExitButton");
        player.Mouse(SDL_MOUSEBUTTONDOWN, exit);
        player.Mouse(SDL_MOUSEBUTTONUP, exit);
        player.Frames(3);
        // The board stays: no to the question, which then takes its leaving motion away.
        plat::Vec2 stay = *app::ViewCentreOnScreen(session.app().engine(), "MainUI/ConfirmationScreen/Panel/No");
        player.Mouse(SDL_MOUSEBUTTONDOWN, stay);
        player.Mouse(SDL_MOUSEBUTTONUP, stay);
        player.Frames(20);
        // Neither of these does anything, so neither is written down: a press slid off the button,
        // and a piece pressed and let go where it was.
        player.Mouse(SDL_MOUSEBUTTONDOWN, exit);
        player.Frames(1);
        player.Mouse(SDL_MOUSEBUTTONUP, {5, 5});
        player.Frames(1);
        plat::Vec2 piece = *app::CellCentreOnScreen(session.app().engine(), {2, 2});
        player.Mouse(SDL_MOUSEBUTTONDOWN, piece);
        player.Frames(2);
        player.Mouse(SDL_MOUSEBUTTONUP, piece);
        player.Frames(1);
        player.Key(SDLK_ESCAPE);
        player.Text("Tom");
        player.Frames(1);
        player.Push(SDL_APP_WILLENTERBACKGROUND);
        player.Frames(4);
        player.Push(SDL_APP_DIDENTERFOREGROUND);
        player.Frames(1);

        std::vector<game::Move> moves;
        const char* directions[] = {"right", "down", "left", "up"};
        levelTurns = BoardOf(session.app())->turns;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(player.Settle()) << "move " << i;
            game::FindMoves(BoardOf(session.app())->board, moves);
            ASSERT_FALSE(moves.empty());
            // Every other move drags the right or lower piece back onto its neighbour.
            game::Move m = moves[static_cast<size_t>(i) % moves.size()];
            bool back = i % 2 == 1;
            Point from = back ? m.to : m.from;
            bool sideways = m.to.x != m.from.x;
            drags.push_back("drag " + std::to_string(from.x) + "," + std::to_string(from.y) + " " +
                            directions[(sideways ? 0 : 1) + (back ? 2 : 0)]);
            player.DragCell(from, back ? m.from : m.to);
        }
        ASSERT_TRUE(player.Settle());
        player.Frames(10);
        session.FinishRecording();
        recorded = EndOf(session.app());
    }
    ASSERT_GT(levelTurns, 5);
    ASSERT_EQ(recorded.turns, levelTurns - 5) << "every recorded drag was a move";
    ASSERT_GT(recorded.score, 0);

    std::vector<std::string> commands;
    for (const std::string& line : CommandLines(script)) commands.push_back(line.substr(line.find(' ') + 1));
    std::vector<std::string> expected = {"tap MainUI/ExitButton", "tap MainUI/ConfirmationScreen/Panel/No",
                                         "key Escape",            "text \"Tom\"",
                                         "pause",                 "resume"};
    expected.insert(expected.end(), drags.begin(), drags.end());
    expected.push_back("quit");
    EXPECT_EQ(commands, expected) << ReadText(script);

    plat::Log::ClearCaptured();
    app::Options o = Headless(replayData);
    o.level = "1-1";
    o.script = script.string();
    app::PlaySession replay(o);
    ASSERT_TRUE(replay.Start()) << replay.error();
    EXPECT_EQ(replay.Run(), 0);
    EndState replayed = EndOf(replay.app());
    EXPECT_EQ(replayed.rows, recorded.rows);
    EXPECT_EQ(replayed.score, recorded.score);
    EXPECT_EQ(replayed.turns, recorded.turns);
    EXPECT_EQ(replayed.frame, recorded.frame);
    EXPECT_EQ(replayed.log, recorded.log);
    // The exit button's question was asked, and answered no: the board stayed.
    EXPECT_NE(replay.app().engine().FindByPath("MainUI/ConfirmationScreen"), nullptr);
    EXPECT_EQ(replay.app().engine().activeSceneName(), "Game");
}

TEST(PlayScripts, TheExampleScriptPlaysLevel1To3ToItsLastTurn) {
    QuietLog quiet;
    TempDir data;
    app::Options o = Headless(data);
    o.level = "1-3";
    o.script = (fs::path(CATNIP_CONTENT_DIR).parent_path() / "tests/scripts/level-1-3.play").string();
    app::PlaySession replay(o);
    ASSERT_TRUE(replay.Start()) << replay.error();
    EXPECT_EQ(replay.Run(), 0);
    // Every drag was a swap that made a line: all the level's turns are spent.
    EXPECT_EQ(BoardOf(replay.app())->turns, 0);
    EXPECT_GT(BoardOf(replay.app())->score, 0);
}

// A fresh store's first start, as tests/scripts/first-start.play plays it: the story to its end,
// the player's name, the map's first dialogue, a badge with its pop-up; then the map runs with nothing left open.
TEST(PlayScripts, TheFirstStartScriptEndsOnARunningMapWithTheWelcomeAndTheBadgeBehindIt) {
    QuietLog quiet;
    TempDir data;
    app::Options o = HeadlessOptions(data);  // a fresh store: the story, the dialogues and all
    o.script = (fs::path(CATNIP_CONTENT_DIR).parent_path() / "tests/scripts/first-start.play").string();
    app::PlaySession play(o);
    ASSERT_TRUE(play.Start()) << play.error();
    EXPECT_EQ(play.Run(), 0);
    plat::Engine& engine = play.app().engine();
    EXPECT_EQ(engine.activeSceneName(), "Worldmap");
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(engine.FindByPath("MainUI/IntroStory"), nullptr);
    for (const char* popUp : {"MainUI/DialogueScreen", "MainUI/BadgeScreen"}) {
        plat::ViewObject* shown = engine.FindByPath(popUp);
        EXPECT_TRUE(shown && !shown->activeInHierarchy()) << popUp;
    }
    EXPECT_EQ(play.app().store().GetInt(game::keys::kLastShownDialogue), 0);
    EXPECT_EQ(play.app().store().GetInt(game::keys::Badge(9)), 1);
    EXPECT_EQ(play.app().store().GetInt(game::keys::kHearts), 5);
    EXPECT_EQ(play.app().store().GetString(game::keys::kPlayerName), "Jörg 🐱");
}

// The runner's timing, read back through the recorder: what a replay hands the engine, and when.
TEST(PlayScripts, EachLineRunsInTheFrameItNamesOrRightAfterTheLineAbove) {
    QuietLog quiet;
    TempDir data;
    const fs::path script = data.path / "timing.play";
    const fs::path journal = data.path / "journal.play";
    std::ofstream(script) << "@3 tap MainUI/StartButton\n"  // press in frame 3, release in frame 4
                             "key A\n"                       // after the tap: frame 5
                             "text \"x\"\n"                  // a key and text share a frame
                             "wait 0.5\n"                    // 30 frames of game time
                             "pause\n"
                             "@40 resume\n"
                             "wait 0.25 real\n"              // to frame 55
                             "@0.5s key B\n"                 // long past: at once
                             "@1.5s key C\n"                 // frame 90 ended at 1.5 s
                             "quit\n";
    app::Options o = Headless(data);
    o.script = script.string();
    app::PlaySession session(o);
    ASSERT_TRUE(session.Start()) << session.error();
    app::PlayRecorder recorder(journal.string(), "", session.app().engine(), true);
    EXPECT_EQ(session.Run(), 0);
    recorder.Finish();
    const std::vector<std::string> expected = {
        "@3 tap MainUI/StartButton", "@5 key A", "@5 text \"x\"", "@35 pause", "@40 resume",
        "@55 key B",                 "@91 key C", "@91 quit",
    };
    EXPECT_EQ(CommandLines(journal), expected);
    EXPECT_EQ(plat::Log::Count("Start button clicked"), 1);
}

// A script from a fresh store signs in as the account named on the command line: yes to the game's
// login prompt, then Continue on the games service's own sign-in sheet, as a player would.
TEST(PlayScripts, AScriptSignsInAsTheNamedGamesAccountOnTheSignInSheet) {
    QuietLog quiet;
    TempDir data;
    const fs::path script = data.path / "sign-in.play";
    std::ofstream(script) << "@10 tap MainUI/GPSLoginPrompt/Panel/LoginButton\n"
                             "wait 0.5 real\n"
                             "tap Services/SignInSheet/Panel/Continue\n"
                             "wait 0.5 real\n"
                             "expect \"Games service: signed in as Mia Whiskers\"\n";
    app::Options o = HeadlessOptions(data);
    o.script = script.string();
    o.gamesAccount = "Mia Whiskers";
    app::PlaySession session(o);
    ASSERT_TRUE(session.Start()) << session.error();
    EXPECT_EQ(session.Run(), 0);

    plat::GamesService& games = session.app().gamesService();
    EXPECT_TRUE(games.IsAuthenticated());
    EXPECT_EQ(games.LocalPlayerName(), "Mia Whiskers");
    // The same account has the same id on every run and build (its scores are kept under it), and
    // another name another one.
    EXPECT_EQ(games.LocalPlayerId(), "player-17940babefc2c50a");
    EXPECT_NE(plat::GamesService::AccountIdFor("Mia Whiskers"), plat::GamesService::AccountIdFor("Mia"));
}

// The whole way of a signed-in player, as tests/scripts/signed-in-first-start.play and
// signed-in-relaunch.play play it: the prompt answered yes, the service's name taken for the
// player's, a level's score posted and its rank shown as a podium place; then a launch that signs in
// without asking and keeps the name and the icon.
TEST(PlayScripts, ASignedInPlayersScoreIsPostedItsPodiumShownAndTheNextLaunchSignsInWithoutAsking) {
    QuietLog quiet;
    TempDir data;
    const fs::path scripts = fs::path(CATNIP_CONTENT_DIR).parent_path() / "tests/scripts";
    auto options = [&](const char* script) {
        app::Options o = HeadlessOptions(data);
        o.seed = 3;  // the play the script was recorded with
        o.gamesAccount = "Mia Müller";
        o.script = (scripts / script).string();
        return o;
    };
    auto shown = [](app::App& a, const std::string& path) -> plat::ViewObject* {
        plat::ViewObject* o = a.engine().FindByPath(path);
        return o && o->activeInHierarchy() ? o : nullptr;
    };
    {
        app::PlaySession first(options("signed-in-first-start.play"));
        ASSERT_TRUE(first.Start()) << first.error();
        ASSERT_EQ(first.Run(), 0);
        app::App& a = first.app();
        plat::PrefsStore& store = a.store();
        EXPECT_EQ(store.GetInt(game::keys::kGPSConsent), game::PlayGamesController::kConsentGiven);
        EXPECT_EQ(store.GetString(game::keys::kPlayerName), "Mia Müller") << "the service's name, never typed";
        EXPECT_EQ(store.GetInt(game::keys::kProfileImage), 2);
        EXPECT_EQ(store.GetInt(game::keys::LevelStars("1-1")), 3);

        const int score = BoardOf(a)->score;
        const auto& calls = a.gamesService().calls();
        const std::string post = "ReportScore " + game::Content().leaderboards.Find("1-1") + " " + std::to_string(score);
        const auto posted = std::find(calls.begin(), calls.end(), post);
        ASSERT_NE(posted, calls.end()) << post;
        EXPECT_NE(std::find(posted, calls.end(), "LoadScores " + game::Content().leaderboards.Find("1-1")), calls.end())
            << "the rank is asked after the post";
        plat::ViewObject* podium = shown(a, "MainUI/GameOverScreen/Panel/Podium");
        ASSERT_NE(podium, nullptr);
        EXPECT_EQ(podium->GetComponent<plat::Image>()->sprite().name, "podium2");
        EXPECT_EQ(a.engine().FindByPath("MainUI/GameOverScreen/Panel/Record")->GetComponent<plat::TextLabel>()->text(),
                  "WOW! Global Highscore\nRANK 2!");
    }
    app::PlaySession again(options("signed-in-relaunch.play"));
    ASSERT_TRUE(again.Start()) << again.error();
    ASSERT_EQ(again.Run(), 0);
    app::App& a = again.app();
    const auto& calls = a.gamesService().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Authenticate silent"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "Authenticate"), calls.end()) << "no sheet at launch";
    EXPECT_TRUE(a.gamesService().IsAuthenticated());
    EXPECT_EQ(a.engine().FindByPath("MainUI/GPSLoginPrompt"), nullptr) << "not asked again";
    ASSERT_EQ(a.engine().activeSceneName(), "Worldmap");
    EXPECT_EQ(a.engine().FindByPath("MainUI/HUD/Bar/PlayerName")->GetComponent<plat::TextLabel>()->text(), "Mia Müller");
    EXPECT_EQ(a.engine().FindByPath("MainUI/HUD/Bar/ProfileIcon")->GetComponent<plat::Image>()->sprite().name,
              "kittenJump");
}

struct FailingScript {
    const char* name;
    const char* script;
    int frames;          // --frames, 0 for none
    const char* error;   // after "FILE:"
};

TEST(PlayScripts, ALineThatCannotRunStopsTheRunNamingFileAndLine) {
    const FailingScript cases[] = {
        {"a path with nothing shown", "@2 key A\ntap MainUI/NoSuchButton\nquit\n", 0,
         "2: nothing is shown at MainUI/NoSuchButton"},
        {"a drag with no board", "# main menu\ndrag 3,5 right\n", 0, "2: there is no board to drag on"},
        {"a log line never written",
         "tap MainUI/StartButton\nwait 0.5\nexpect \"Start button clicked\"\nexpect \"Level won\"\n", 0,
         "4: the log has no line \"Level won\""},
        {"a screenshot that cannot be written", "screenshot /nonexistent/folder/shot.png\n", 0,
         "1: cannot write the screenshot /nonexistent/folder/shot.png"},
        {"frames that run out first", "key A\n@20 key B\n", 10,
         "2: the run ended at frame 10 before this line was done"},
        {"frames that run out in a wait", "wait 1\nkey B\n", 10,
         "1: the run ended at frame 10 before this line was done"},
        {"a wait of game seconds under a pause", "@5 tap MainUI/SettingsButton\nwait 1\nquit\n", 0,
         "2: game time stood still (the game is paused) through this wait of game seconds; \"wait N real\" "
         "waits in real time"},
    };
    for (const FailingScript& c : cases) {
        QuietLog quiet;
        TempDir data;
        const fs::path script = data.path / "bug.play";
        std::ofstream(script) << c.script;
        app::Options o = Headless(data);
        o.script = script.string();
        o.frames = c.frames;
        app::PlaySession session(o);
        ASSERT_TRUE(session.Start()) << c.name << ": " << session.error();
        EXPECT_EQ(session.Run(), 1) << c.name;
        std::string message = script.string() + ":" + c.error;
        EXPECT_EQ(plat::Log::Captured().back(), message) << c.name;
    }
}

TEST(PlayScripts, AWrongLineStopsTheGameBeforeItStarts) {
    QuietLog quiet;
    TempDir data;
    const fs::path script = data.path / "bug.play";
    std::ofstream(script) << "@5 tap MainUI/StartButton\n@4 quit\n";
    app::Options o = HeadlessOptions(data);
    o.script = script.string();
    app::PlaySession session(o);
    EXPECT_FALSE(session.Start());
    EXPECT_EQ(session.error(), script.string() + ":2: @4 is earlier than @5 on line 1: times only go forward");
    EXPECT_FALSE(fs::exists(data.path / "progress.db")) << "nothing was opened";
}

TEST(PlayScripts, ARecordingThatCannotBeWrittenIsNamed) {
    QuietLog quiet;
    TempDir data;
    app::Options o = Headless(data);
    o.record = "/nonexistent/folder/play.play";
    app::PlaySession session(o);
    EXPECT_FALSE(session.Start());
    EXPECT_EQ(session.error(), "cannot write the play script /nonexistent/folder/play.play (No such file or directory)");
}

}  // namespace
