/*
 * Drives the games, rewarded-video, local-notification and review services through an engine whose
 * clock the tests move by hand. A test typically calls a service, steps frames until the answer is
 * due, then checks the answer, the screens under the services' root, the log or the store file.
 * The services that keep data share one PrefsStore on a file in a temporary folder, so the store
 * is opened before them and closed after them, and reopening it imitates a restart. Callbacks
 * belong to a component and reach it only while it is shown. Stepping frames makes answers due,
 * while jumping the UTC ticks makes notifications due without running the frames between.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/strfmt.h"
#include "platform/scene/engine.h"
#include "platform/services/games_service.h"
#include "platform/services/local_notifications.h"
#include "platform/services/review_request.h"
#include "platform/services/rewarded_video.h"
#include "platform/services/service_views.h"
#include "platform/services/system_language.h"
#include "platform/store/prefs_store.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// 2026-06-15 10:00:00 UTC.
constexpr int64_t kStartTicks = 639171144000000000;
constexpr double kFrame = 1.0 / 60.0;
// In the clock's UTC ticks, so that it can be added to UtcTicks() and to fire times directly.
constexpr int64_t kHour = 3600 * kTicksPerSecond;

bool LogHas(const std::string& part) {
    for (const std::string& line : Log::Captured()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Writes down what the video service tells it, one line per callback.
struct RecordingListener : RewardedVideoListener {
    // An entry is the kind of event followed by its details, such as "ended rewardedVideo
    // Skipped", so a test can compare a whole sequence at once, order included.
    std::vector<std::string> events;
    // Called after the end has been written down, and left empty by most tests. AnsweredCalls uses
    // it to turn the end of a video into an answer like the others.
    std::function<void()> onEnded;
    void OnVideoReady(const std::string& placementId) override { events.push_back("ready " + placementId); }
    void OnVideoError(const std::string& message) override { events.push_back("error " + message); }
    void OnVideoStarted(const std::string& placementId) override { events.push_back("started " + placementId); }
    void OnVideoEnded(const std::string& placementId, VideoResult result) override {
        events.push_back("ended " + placementId + " " + VideoResultName(result));
        if (onEnded) onEnded();
    }
};

// A screen that asks the services for something.
struct CallingScreen : Component {};

// An engine on a manual clock with a full-screen game button under the services' screens, a store in a
// fresh folder, and the four services on it.
class ServicesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "services_XXXXXX";
        // mkdtemp writes the unique letters over the six X's in place, so it needs the string's
        // own writable buffer, and pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = folder_ + "/" + PrefsStore::kFileName;
        // Many tests provoke failures that are logged. The setting outlives the fixture, so
        // TearDown has to turn the echo on again.
        Log::SetEchoToStderr(false);
        Log::ClearCaptured();

        ViewObject& gameUi = engine_.CreateRoot("GameUI");
        gameUi.AddComponent<Canvas>(10);
        ViewObject& play = gameUi.AddChild("Play");
        // Play fills the screen, so a tap that a service's screen lets through lands on it and
        // raises gameTaps_. Tests that expect 0 rely on this.
        play.rect().Stretch();
        play.AddComponent<Image>(Sprite(), Color::Hex(0x336699));
        play.AddComponent<Button>().AddTemplateListener([this] { ++gameTaps_; });
        ViewObject& callerRoot = engine_.CreateRoot("Caller");
        // The answers belong to this component. Without the mark a scene load would destroy it,
        // and the tests that load scenes would wait for answers that are dropped.
        engine_.DontDestroyOnLoad(callerRoot);
        caller_ = &callerRoot.AddComponent<CallingScreen>();

        OpenServices();
        Step();  // the launch
    }

    void TearDown() override {
        // The store file has to be closed before its folder is removed.
        CloseServices();
        Log::SetEchoToStderr(true);
        // With an error code, remove_all reports a failure here instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    void OpenServices() {
        // The store comes first because the games, notification and review services are built on
        // it. The video service takes no store.
        store_ = std::make_unique<PrefsStore>(path_);
        games_ = std::make_unique<GamesService>(*store_);
        // Part of a normal start: a sign-in before Activate fails, which one of the sign-in cases
        // checks by building a service without this call.
        games_->Activate();
        video_ = std::make_unique<RewardedVideoService>();
        notifications_ = std::make_unique<LocalNotifications>(*store_);
        review_ = std::make_unique<ReviewRequest>(*store_);
    }

    // The store goes last, after the services built on it. Calling this twice is harmless, since
    // resetting an empty pointer does nothing: a test may close the services itself and leave
    // TearDown to do it again.
    void CloseServices() {
        games_.reset();
        video_.reset();
        notifications_.reset();
        review_.reset();
        store_.reset();
    }

    // As when the game is closed and started again on the same store file.
    void Relaunch() {
        // The engine, its objects and the clock carry on. Only the store and the services are new,
        // so what they know afterwards has come back from the file.
        CloseServices();
        OpenServices();
        Step();
    }

    void Step(int frames = 1, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame runs, so the frame already sees the new time. With
            // 0 seconds a frame runs in which no time has passed.
            clock_.Advance(seconds);
            engine_.RunFrame();
        }
    }
    // The half rounds to the nearest frame, so that a quotient just under a whole number does not
    // lose one: 0.3 seconds are 18 frames even if the division gives 17.999. Zero seconds run no
    // frame at all.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    // The component the tests' answers and listeners belong to; it survives scene loads.
    Component& caller() { return *caller_; }
    ViewObject* Find(const std::string& path) { return engine_.FindByPath(path); }
    bool IsOpen(const char* screen) { return FindServiceScreen(screen) != nullptr; }
    std::string TextAt(const std::string& path) {
        ViewObject* object = Find(path);
        return object && object->GetComponent<TextLabel>() ? object->GetComponent<TextLabel>()->text() : "<none>";
    }
    // A press and a release on the object's centre, as the player's finger would.
    void Tap(const std::string& path) {
        ViewObject* object = Find(path);
        // A failed assertion leaves this helper but not the test that called it. Hidden objects
        // are found as well, so a test can aim at a hidden button.
        ASSERT_NE(object, nullptr) << path;
        const Vec2 at = object->rect().WorldRect().Center();
        engine_.input().PushPointer(PointerAction::Press, at);
        // Press and release are handled in separate frames, the press first. A tap therefore moves
        // the clock by two frames, which counts where a test measures seconds closely.
        Step();
        engine_.input().PushPointer(PointerAction::Release, at);
        Step();
    }

    // One call of each kind that answers later; `answered` runs when the answer reaches `owner`. A video
    // that cannot be shown answers with an error and its end.
    struct AnsweredCall {
        const char* name;
        std::function<void(Component& owner, std::function<void()> answered)> make;
    };
    std::vector<AnsweredCall> AnsweredCalls() {
        // Video has no callback of its own, so the listener's onEnded stands in for one. Old
        // events are cleared so that each call starts with an empty list.
        auto whenVideoEnds = [this](std::function<void()> answered) {
            videoListener_.events.clear();
            videoListener_.onEnded = std::move(answered);
        };
        return {
            {"silent sign-in",
             [this](Component& owner, auto answered) {
                 // The value of the answer is ignored here and in the calls below. A failure is an
                 // answer too, so none of them needs a signed-in player.
                 games_->Authenticate(true, {owner, [answered](bool) { answered(); }});
             }},
            {"score report",
             [this](Component& owner, auto answered) {
                 games_->ReportScore(10, "1-1", {owner, [answered](bool) { answered(); }});
             }},
            {"score load",
             [this](Component& owner, auto answered) {
                 games_->LoadScores("1-1", {owner, [answered](std::vector<LeaderboardScore>) { answered(); }});
             }},
            {"review request",
             [this](Component& owner, auto answered) {
                 review_->RequestReviewFlow({owner, [answered](bool, ReviewInfo) { answered(); }});
             }},
            {"video, listener given with the show",
             [this, whenVideoEnds](Component& owner, auto answered) {
                 whenVideoEnds(answered);
                 // The tests that use this list never initialise the video service, so the show
                 // fails and its OnVideoEnded is the answer. The listener is a fixture member
                 // because it has to be there when that answer comes, after this function has
                 // returned.
                 video_->Show(RewardedVideoService::kDefaultPlacement, owner, videoListener_);
             }},
        };
    }

    void SignIn() {
        // Not silent, so the sheet opens; the empty braces give no callback. The sheet is then
        // answered through the service, without a tap.
        games_->Authenticate(false, {});
        games_->AnswerSignInSheet(true);
        // Accepting the sheet does not sign the player in yet. That happens when the answer
        // arrives, and 0.3 seconds is enough for the default delay.
        StepSeconds(0.3);
        ASSERT_TRUE(games_->IsAuthenticated());
    }

    std::vector<LeaderboardScore> Load(const std::string& leaderboardId) {
        // Optional, to tell an answer with no scores from no answer at all: the first is a valid
        // result for a signed-out player, the second fails the test.
        std::optional<std::vector<LeaderboardScore>> scores;
        // The callback writes to a local variable, so the answer must arrive within the steps
        // below, before the helper returns.
        games_->LoadScores(leaderboardId, {caller(), [&](std::vector<LeaderboardScore> s) { scores = std::move(s); }});
        StepSeconds(0.3);
        EXPECT_TRUE(scores.has_value());
        return scores.value_or(std::vector<LeaderboardScore>());
    }

    bool Report(int64_t score, const std::string& leaderboardId) {
        std::optional<bool> ok;
        games_->ReportScore(score, leaderboardId, {caller(), [&](bool success) { ok = success; }});
        StepSeconds(0.3);
        EXPECT_TRUE(ok.has_value());
        // No answer also reads as false, but the expectation above has failed by then, so it
        // cannot pass for a refused report.
        return ok.value_or(false);
    }

    static int RankOf(const std::vector<LeaderboardScore>& scores, const std::string& userId) {
        for (const LeaderboardScore& s : scores) {
            if (s.userId == userId) return s.rank;
        }
        // Ranks start at 1, so -1 cannot be mistaken for one. Tests use it to check that a player
        // has no score on a leaderboard.
        return -1;
    }

    void RegisterChannel(const std::string& id) {
        notifications_->RegisterChannel({id, id, "Reminders to come back", NotificationImportance::High});
    }
    // Returns the new identifier, or 0 if the service refuses. The channel has to be registered
    // first, or the result is 0.
    int ScheduleIn(int64_t ticksFromNow, const std::string& channel = "GameTimeNotifications") {
        return notifications_->Schedule({channel, "Your cats miss you", "Come back and play",
                                         clock_.UtcTicks() + ticksFromNow, "icon_small", "icon_large"});
    }
    void PauseAndResume() {
        // Both are posted before a single frame. It is the resume that makes the service deliver
        // what has come due; frames alone do not.
        engine_.PostAppPause(true);
        engine_.PostAppPause(false);
        Step();
    }

    // Requests a review ticket and launches the flow with it; the launch's answer lands in `launched`.
    void LaunchReview(std::optional<bool>& launched) {
        std::optional<ReviewInfo> info;
        review_->RequestReviewFlow({caller(), [&](bool ok, ReviewInfo i) {
            EXPECT_TRUE(ok);
            info = i;
        }});
        StepSeconds(0.3);
        ASSERT_TRUE(info.has_value());
        // This answer comes when the player deals with the sheet, long after the helper has
        // returned. It writes through the reference, so the caller's variable must live until
        // then.
        review_->LaunchReviewFlow(*info, {caller(), [&launched](bool ok) { launched = ok; }});
    }

    std::string folder_;
    std::string path_;
    int gameTaps_ = 0;
    Component* caller_ = nullptr;
    RecordingListener videoListener_;
    // Members are built in this order and destroyed in reverse: the clock must exist before the
    // engine that is given it, and the services must go before the store.
    ManualClock clock_{kStartTicks, 60};
    Engine engine_{clock_};
    std::unique_ptr<PrefsStore> store_;
    std::unique_ptr<GamesService> games_;
    std::unique_ptr<RewardedVideoService> video_;
    std::unique_ptr<LocalNotifications> notifications_;
    std::unique_ptr<ReviewRequest> review_;
};

// ---------------------------------------------------------------- answers

TEST_F(ServicesTest, AnswersComeInALaterFrameInRealTimeAlsoWhileTheGameIsPaused) {
    // Stops game time while frames and real time go on, which is how a paused game looks to the
    // services.
    engine_.SetTimeScale(0.0f);
    const double gameTime = engine_.time();
    // With delay 0 the answer is due at once and still has to wait for a frame. The default delay
    // needs time to pass as well.
    for (double delay : {0.0, StandInService::kDefaultAnswerDelay}) {
        for (StandInService* service :
             std::initializer_list<StandInService*>{games_.get(), video_.get(), review_.get()}) {
            service->SetAnswerDelay(delay);
        }
        for (const AnsweredCall& call : AnsweredCalls()) {
            SCOPED_TRACE(Format("%s, delay %.1f", call.name, delay));
            int answers = 0;
            call.make(caller(), [&answers] { ++answers; });
            EXPECT_EQ(answers, 0) << "answered at once";
            // The clock stands still in this frame, so it separates the two delays: the answer
            // with delay 0 arrives here, the one with the default delay does not.
            Step(1, 0.0);
            EXPECT_EQ(answers, delay == 0.0 ? 1 : 0) << "a frame without time passing";
            StepSeconds(delay + 0.05);
            // Still one after more frames: an answer already given with delay 0 is not given
            // again.
            EXPECT_EQ(answers, 1);
            video_->RemoveListener(videoListener_);
        }
    }
    EXPECT_EQ(engine_.time(), gameTime);
}

TEST_F(ServicesTest, AnAnswerReachesOnlyACallerThatIsStillShown) {
    struct Meanwhile {
        const char* name;
        std::function<void(ViewObject& screen)> act;
        int answers;
    };
    // What counts is the caller's state when the answer falls due, so a screen hidden and shown
    // again before that still gets it.
    const Meanwhile cases[] = {
        {"nothing", [](ViewObject&) {}, 1},
        {"hidden", [](ViewObject& screen) { screen.SetActive(false); }, 0},
        {"hidden and shown again",
         [](ViewObject& screen) {
             screen.SetActive(false);
             screen.SetActive(true);
         },
         1},
        {"destroyed", [this](ViewObject& screen) { engine_.Destroy(&screen); }, 0},
    };
    for (const AnsweredCall& call : AnsweredCalls()) {
        for (const Meanwhile& meanwhile : cases) {
            SCOPED_TRACE(Format("%s, caller %s", call.name, meanwhile.name));
            ViewObject& screen = engine_.CreateRoot("Screen");
            int answers = 0;
            call.make(screen.AddComponent<CallingScreen>(), [&answers] { ++answers; });
            meanwhile.act(screen);
            StepSeconds(0.3);
            EXPECT_EQ(answers, meanwhile.answers);
            // After the "destroyed" case the reference no longer names a living object. Looking it
            // up by path first keeps it from being destroyed twice.
            if (Find("Screen")) engine_.Destroy(&screen);
            // Lets the destroy take effect, so that the next round finds its own Screen by that
            // path and not this one.
            Step();
        }
    }
}

TEST_F(ServicesTest, TheServicesRootDrawsAboveTheGameAndSurvivesSceneLoads) {
    engine_.RegisterScene("Worldmap", [this] { engine_.CreateRoot("Map"); });
    // Opens the sign-in sheet, to have a screen that must still be open after the scene load.
    games_->Authenticate(false, {});
    ViewObject* root = Find(ServiceHost::kRootName);
    ASSERT_NE(root, nullptr);
    EXPECT_GT(root->GetComponent<Canvas>()->sortingOrder(), Find("GameUI")->GetComponent<Canvas>()->sortingOrder());

    ASSERT_TRUE(engine_.LoadScene("Worldmap"));
    Step();
    ASSERT_EQ(Find("GameUI"), nullptr);
    EXPECT_EQ(Find(ServiceHost::kRootName), root);
    EXPECT_TRUE(games_->IsSignInSheetOpen());
    std::optional<bool> ok;
    games_->ReportScore(100, "1-1", {caller(), [&](bool success) { ok = success; }});
    StepSeconds(0.3);
    // No player is signed in, so the report fails; the point is that its answer still comes after
    // the load. An empty optional does not equal false, so this line also checks that there was an
    // answer.
    EXPECT_EQ(ok, false);
}

TEST_F(ServicesTest, AServiceFirstUsedWhileASceneIsBuiltStillAnswers) {
    // The root already exists after SetUp. Removing it forces the service to make it again, here
    // in the middle of building a scene.
    engine_.Destroy(Find(ServiceHost::kRootName));
    Step();
    ASSERT_EQ(Find(ServiceHost::kRootName), nullptr);
    std::optional<bool> ok;
    engine_.RegisterScene("Game",
                          [&] { games_->ReportScore(100, "1-1", {caller(), [&](bool success) { ok = success; }}); });
    ASSERT_TRUE(engine_.LoadScene("Game"));
    StepSeconds(0.3);
    // A failure, since nobody is signed in. That it arrived at all shows that a root made during a
    // load keeps running after it.
    EXPECT_EQ(ok, false);
    EXPECT_NE(Find(ServiceHost::kRootName), nullptr);
}

// ---------------------------------------------------------------- sign-in

TEST_F(ServicesTest, SignInAsksOnceThenSignsInSilentlyUntilSignOut) {
    std::vector<bool> answers;
    auto record = [&](bool success) { answers.push_back(success); };

    // The first argument asks for a silent sign-in. It does not open the sheet and succeeds only
    // if an earlier sign-in has been kept.
    games_->Authenticate(true, {caller(), record});
    StepSeconds(0.3);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "silent before any sign-in";
    EXPECT_FALSE(games_->IsSignInSheetOpen());

    games_->Authenticate(false, {caller(), record});
    ASSERT_TRUE(games_->IsSignInSheetOpen());
    EXPECT_EQ(TextAt("Services/SignInSheet/Panel/Title"), "Sign in as Whisker Fan?");
    Tap("Services/SignInSheet/Panel/Continue");
    EXPECT_EQ(gameTaps_, 0) << "the sheet keeps taps off the game";
    EXPECT_FALSE(games_->IsSignInSheetOpen());
    EXPECT_FALSE(games_->IsAuthenticated()) << "signed in only when the answer arrives";
    EXPECT_EQ(games_->LocalPlayerName(), "");
    StepSeconds(0.3);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(games_->IsAuthenticated());
    EXPECT_EQ(games_->LocalPlayerName(), "Whisker Fan");
    EXPECT_EQ(games_->LocalPlayerId(), "player-0001");
    EXPECT_EQ(store_->GetInt(GamesService::kSignedInKey), 1);

    // A restart signs the player out but leaves the kept flag in the file, so the next silent
    // attempt succeeds without the sheet.
    Relaunch();
    EXPECT_FALSE(games_->IsAuthenticated());
    answers.clear();
    games_->Authenticate(true, {caller(), record});
    EXPECT_FALSE(games_->IsSignInSheetOpen());
    StepSeconds(0.3);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "silent after a sign-in on an earlier run";

    games_->SignOut();
    EXPECT_FALSE(games_->IsAuthenticated());
    // Signing out removes the key instead of storing 0, and the silent sign-in that follows fails
    // as it did before the first one.
    EXPECT_FALSE(store_->HasKey(GamesService::kSignedInKey));
    games_->Authenticate(true, {caller(), record});
    StepSeconds(0.3);
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "silent after signing out";
}

TEST_F(ServicesTest, CancelledOrFailedSignInLeavesThePlayerSignedOut) {
    struct Case {
        const char* name;
        std::function<void(GamesService&)> before;  // set-up
        // Left null where the service refuses before asking the player. The test reads that as a
        // sheet that must not open.
        std::function<void()> answer;               // what the player does on the sheet, if it opens
        // Null where the log is not checked.
        const char* logged;
    };
    const Case cases[] = {
        {"cancel on the sheet", nullptr, [this] { Tap("Services/SignInSheet/Panel/Cancel"); },
         "Games service: the player cancelled the sign-in"},
        {"cancel through the service", nullptr, [this] { games_->AnswerSignInSheet(false); },
         "Games service: the player cancelled the sign-in"},
        {"told to fail", [](GamesService& g) { g.SetFailNext(true); }, nullptr,
         "Games service: sign-in failed: the service cannot be reached"},
        {"unavailable", [](GamesService& g) { g.SetAvailable(false); }, nullptr,
         "Games service: sign-in failed: the service cannot be reached"},
        {"not activated", nullptr, nullptr, "Games service: cannot sign in before the service is activated"},
        {"signed out while the answer is on its way", nullptr,
         [this] {
             games_->AnswerSignInSheet(true);
             // One frame is shorter than the answer's delay, so the accepted sign-in is still on
             // its way when SignOut comes. It must then answer false and store no flag, or the
             // player would be signed in again behind the sign-out.
             Step();
             games_->SignOut();
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New services for each case, so that a service made unavailable in one does not spoil the
        // next.
        Relaunch();
        Log::ClearCaptured();
        if (std::string(c.name) == "not activated") {
            games_.reset();
            // Relaunch has already activated its games service, so this case replaces it with one
            // on which Activate was never called.
            games_ = std::make_unique<GamesService>(*store_);
        }
        if (c.before) c.before(*games_);
        std::optional<bool> answer;
        games_->Authenticate(false, {caller(), [&](bool success) { answer = success; }});
        EXPECT_EQ(games_->IsSignInSheetOpen(), c.answer != nullptr);
        if (c.answer) c.answer();
        StepSeconds(0.3);
        EXPECT_EQ(answer, false);
        EXPECT_FALSE(games_->IsAuthenticated());
        EXPECT_FALSE(store_->HasKey(GamesService::kSignedInKey));
        if (c.logged) {
            EXPECT_TRUE(Log::Contains(c.logged));
        }
    }
}

// ---------------------------------------------------------------- leaderboards

TEST_F(ServicesTest, LeaderboardCallsFailWhileSignedOutOrWithoutAnIdentifier) {
    EXPECT_FALSE(Report(500, "1-1"));
    EXPECT_TRUE(Load("1-1").empty());
    EXPECT_TRUE(Log::Contains("Games service: cannot post a score: no player is signed in"));
    games_->ShowLeaderboard("1-1");
    games_->ShowAllLeaderboards();
    StepSeconds(0.3);
    EXPECT_FALSE(IsOpen(service_screen::kLeaderboardView));

    SignIn();
    EXPECT_FALSE(Report(500, ""));
    EXPECT_TRUE(Load("").empty());
    EXPECT_TRUE(Log::Contains("Games service: cannot load scores: no leaderboard identifier was given"));

    // The report uses the failure up. The load that follows succeeds, and its list can show that
    // nothing was kept.
    games_->SetFailNext(true);
    EXPECT_FALSE(Report(500, "1-1"));
    EXPECT_EQ(RankOf(Load("1-1"), "player-0001"), -1) << "a failed report keeps nothing";
    games_->SetFailNext(true);
    EXPECT_TRUE(Load("1-1").empty());
    EXPECT_TRUE(Report(500, "1-1")) << "the failure was for one call";
}

TEST_F(ServicesTest, RivalsAreTheSameEachTimeAndTheBestScoreClimbsPastThem) {
    SignIn();
    const std::vector<LeaderboardScore> rivals = Load("3-5");
    ASSERT_EQ(rivals.size(), static_cast<size_t>(GamesService::kRivalCount));
    for (size_t i = 0; i < rivals.size(); ++i) {
        EXPECT_EQ(rivals[i].rank, static_cast<int>(i) + 1);
        if (i > 0) {
            // Strictly falling, without ties. The steps below need this: one point more than a
            // rival must pass exactly that rival.
            EXPECT_GT(rivals[i - 1].value, rivals[i].value);
        }
    }

    // A tie leaves the rival ahead; one point more passes them; a worse game later changes nothing.
    ASSERT_TRUE(Report(rivals[2].value, "3-5"));
    // rivals[2] has rank 3. An equal score stays behind it and gets 4; one point more takes 3 and
    // pushes the rival to 4.
    EXPECT_EQ(RankOf(Load("3-5"), "player-0001"), 4);
    ASSERT_TRUE(Report(rivals[2].value + 1, "3-5"));
    EXPECT_EQ(RankOf(Load("3-5"), "player-0001"), 3);
    ASSERT_TRUE(Report(10, "3-5"));
    std::vector<LeaderboardScore> scores = Load("3-5");
    // The report of 10 succeeded but did not replace the better score, so the rank is the same as
    // before.
    EXPECT_EQ(RankOf(scores, "player-0001"), 3);
    ASSERT_EQ(scores.size(), rivals.size() + 1);
    EXPECT_EQ(scores[2].value, rivals[2].value + 1);
    EXPECT_EQ(scores[2].userName, "Whisker Fan");
    ASSERT_TRUE(Report(rivals[0].value + 1, "3-5"));
    EXPECT_EQ(RankOf(Load("3-5"), "player-0001"), 1);

    Relaunch();
    SignIn();
    scores = Load("3-5");
    EXPECT_EQ(RankOf(scores, "player-0001"), 1) << "the best score is kept in the store file";
    for (const LeaderboardScore& rival : rivals) {
        // With the player now at rank 1, each rival has moved down by one: the one that was third
        // is fourth.
        EXPECT_EQ(RankOf(scores, rival.userId), rival.rank + 1) << rival.userName;
    }
}

TEST_F(ServicesTest, SomeLeaderboardsAreEasierThanOthers) {
    SignIn();
    // Has to beat the best rival on some of the 64 leaderboards and lose to it on others. If the
    // rivals' scores change, both counts below must stay above zero.
    constexpr int64_t kScore = 8000;
    std::set<int64_t> topScores;
    int beaten = 0;
    int unbeaten = 0;
    for (int chapter = 1; chapter <= 8; ++chapter) {
        for (int level = 1; level <= 8; ++level) {
            const std::vector<LeaderboardScore> rivals = Load(Format("%d-%d", chapter, level));
            ASSERT_FALSE(rivals.empty());
            topScores.insert(rivals[0].value);
            (rivals[0].value < kScore ? beaten : unbeaten) += 1;
        }
    }
    EXPECT_GT(beaten, 0);
    EXPECT_GT(unbeaten, 0);
    // Eight chapters or eight levels alone could give at most eight different values. More than
    // eight means that the top score depends on both.
    EXPECT_GT(topScores.size(), 8u);
}

TEST_F(ServicesTest, LeaderboardViewOpensInALaterFrameAndCloses) {
    SignIn();
    // Chosen for the two ends of the list: 1000000 lies above all rivals on 2-3, and 20 below all
    // of them on 1-1, which gives the ranks #1 and #6 further down.
    ASSERT_TRUE(Report(1'000'000, "2-3"));
    ASSERT_TRUE(Report(20, "1-1"));

    games_->ShowLeaderboard("2-3");
    EXPECT_FALSE(IsOpen(service_screen::kLeaderboardView));
    StepSeconds(0.3);
    ASSERT_TRUE(IsOpen(service_screen::kLeaderboardView));
    const std::string rows = "Services/LeaderboardView/Panel/Rows/";
    EXPECT_EQ(TextAt("Services/LeaderboardView/Panel/Title"), "Leaderboard 2-3");
    EXPECT_EQ(TextAt(rows + "Row0/Rank"), "#1");
    EXPECT_EQ(TextAt(rows + "Row0/Name"), "Whisker Fan");
    EXPECT_EQ(TextAt(rows + "Row0/Score"), "1000000");
    // Six rows, Row0 to Row5: the rivals and the player.
    EXPECT_NE(Find(rows + "Row5"), nullptr);
    EXPECT_EQ(Find(rows + "Row6"), nullptr);
    EXPECT_NE(Find(rows + "Row0")->GetComponent<Image>()->color(), Find(rows + "Row1")->GetComponent<Image>()->color())
        << "the player's own row stands out";

    Tap("Services/LeaderboardView/Panel/Close");
    EXPECT_FALSE(IsOpen(service_screen::kLeaderboardView));
    EXPECT_EQ(gameTaps_, 0);

    games_->ShowAllLeaderboards();
    StepSeconds(0.3);
    ASSERT_TRUE(IsOpen(service_screen::kLeaderboardView));
    EXPECT_EQ(TextAt("Services/LeaderboardView/Panel/Title"), "All leaderboards");
    // The list holds the leaderboards on which the player has a score, ordered by identifier and
    // not by time of report: 2-3 was reported first but stands second.
    EXPECT_EQ(TextAt(rows + "Row0/Name"), "1-1");
    EXPECT_EQ(TextAt(rows + "Row0/Rank"), "#6");
    EXPECT_EQ(TextAt(rows + "Row1/Name"), "2-3");
    EXPECT_EQ(TextAt(rows + "Row1/Rank"), "#1");
    EXPECT_EQ(Find(rows + "Row2"), nullptr);

    // Its titles are the service's, in the device's language.
    SetSystemLanguageOverride("German");
    games_->ShowLeaderboard("2-3");
    // The list of all leaderboards is still open at this point, so this also shows that the view
    // takes new contents without being closed first.
    StepSeconds(0.3);
    EXPECT_EQ(TextAt("Services/LeaderboardView/Panel/Title"), "Bestenliste 2-3");
    EXPECT_EQ(TextAt("Services/LeaderboardView/Panel/Service/Label"), "Spieledienst");
    // The override is not part of the fixture and would carry over into later tests.
    SetSystemLanguageOverride(std::nullopt);
}

// ---------------------------------------------------------------- rewarded video

TEST_F(ServicesTest, VideoIsReadyAShortWhileAfterInitialisation) {
    RecordingListener listener;
    video_->AddListener(caller(), listener);
    EXPECT_FALSE(video_->IsReady());
    video_->Initialize("1234567", true);
    // The word "test" comes from the second argument, the test mode.
    EXPECT_EQ(video_->calls().back(), "Initialize 1234567 test");
    EXPECT_FALSE(video_->IsReady());
    StepSeconds(RewardedVideoService::kDefaultLoadSeconds + 0.05);
    EXPECT_TRUE(video_->IsReady());
    EXPECT_EQ(listener.events, std::vector<std::string>{"ready rewardedVideo"});

    // Tests can make it not ready; available again, it loads again and says so.
    video_->SetAvailable(false);
    // Becoming unavailable drops the loaded video at once. Afterwards loading starts from the
    // beginning, which is why the listener hears a second "ready".
    EXPECT_FALSE(video_->IsReady());
    video_->SetAvailable(true);
    EXPECT_FALSE(video_->IsReady());
    StepSeconds(RewardedVideoService::kDefaultLoadSeconds + 0.05);
    EXPECT_TRUE(video_->IsReady());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"ready rewardedVideo", "ready rewardedVideo"}));

    // Another placement loads when first asked about.
    EXPECT_FALSE(video_->IsReady("chestVideo"));
    StepSeconds(RewardedVideoService::kDefaultLoadSeconds + 0.05);
    EXPECT_TRUE(video_->IsReady("chestVideo"));
    EXPECT_EQ(listener.events.back(), "ready chestVideo");
    // The listener is a local variable and ends before the service does, so it has to be taken off
    // the service first.
    video_->RemoveListener(listener);
}

TEST_F(ServicesTest, VideoCountsDownInRealTimeAndOffersSkipThenClose) {
    engine_.SetTimeScale(0.0f);
    video_->Initialize("1234567", false);
    // Time enough for the first video to load; a show before that would fail.
    StepSeconds(0.6);
    RecordingListener listener;
    video_->Show(RewardedVideoService::kDefaultPlacement, caller(), listener);
    const std::string panel = "Services/VideoPanel/Panel/";
    ASSERT_TRUE(IsOpen(service_screen::kVideoPanel));
    EXPECT_EQ(TextAt(panel + "Countdown"), "Reward in 5");
    StepSeconds(1.5);
    EXPECT_FALSE(Find(panel + "Skip")->activeSelf()) << "no skip in the first two seconds";
    EXPECT_FALSE(Find(panel + "Close")->activeSelf());
    // Tap finds the hidden button and presses where it would be. Neither the button nor the game
    // below may react, as the check of gameTaps_ at the end confirms.
    Tap(panel + "Skip");
    EXPECT_TRUE(video_->IsShowing()) << "a hidden Skip button cannot be tapped";
    StepSeconds(0.5);
    // 1.5 seconds, two frames for the tap and 0.5 more make about 2.03. That is past the two
    // seconds without Skip and leaves 2.97 of the five, shown rounded up as 3.
    EXPECT_EQ(TextAt(panel + "Countdown"), "Reward in 3");
    EXPECT_TRUE(Find(panel + "Skip")->activeSelf());
    StepSeconds(3.0);
    // About 5.03 seconds in, the five are over. Skip and Close change places, so a video that has
    // been watched to its end can no longer be skipped.
    EXPECT_EQ(TextAt(panel + "Countdown"), "Reward earned!");
    EXPECT_FALSE(Find(panel + "Skip")->activeSelf());
    EXPECT_TRUE(Find(panel + "Close")->activeSelf());
    EXPECT_EQ(gameTaps_, 0);
}

TEST_F(ServicesTest, TheServicesScreensSpeakTheDevicesLanguage) {
    video_->Initialize("1234567", false);
    RegisterChannel("GameTimeNotifications");
    struct Case {
        const char* device;
        const char* skip;
        const char* countdown;
        const char* from;
    };
    RecordingListener listener;
    for (const Case& c : {Case{"German", "Überspringen", "Belohnung in 5", "Catnip Cascade · jetzt"},
                          Case{"English", "Skip", "Reward in 5", "Catnip Cascade · now"}}) {
        SCOPED_TRACE(c.device);
        SetSystemLanguageOverride(c.device);
        // In the first round this waits for the video to load after Initialize, in the second for
        // it to load again after being shown.
        StepSeconds(0.6);
        video_->Show(RewardedVideoService::kDefaultPlacement, caller(), listener);
        EXPECT_EQ(TextAt("Services/VideoPanel/Panel/Skip/Label"), c.skip);
        EXPECT_EQ(TextAt("Services/VideoPanel/Panel/Countdown"), c.countdown);
        StepSeconds(5.1);
        Tap("Services/VideoPanel/Panel/Close");
        StepSeconds(0.3);
        ScheduleIn(kHour);
        // Jumps two hours without running a frame, past the fire time one hour ahead. The next
        // resume then has something to deliver.
        clock_.SetUtcTicks(clock_.UtcTicks() + 2 * kHour);
        PauseAndResume();
        EXPECT_EQ(TextAt("Services/NotificationBanner/Panel/Card0/From"), c.from);
        // An open banner keeps its cards, so it is closed here to let the next language begin with
        // a new one.
        CloseServiceScreen(service_screen::kNotificationBanner);
    }
    SetSystemLanguageOverride(std::nullopt);
}

TEST_F(ServicesTest, VideoEndsFinishedSkippedOrFailedAndOnlyTheAskerHearsHow) {
    struct Case {
        const char* name;
        bool failNext;
        double watchSeconds;
        const char* tap;  // under the video panel
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"finished", false, 5.1, "Close", {"started rewardedVideo", "ended rewardedVideo Finished"}},
        {"skipped", false, 2.1, "Skip", {"started rewardedVideo", "ended rewardedVideo Skipped"}},
        {"failed", true, 0.0, nullptr, {"error the video could not be played", "ended rewardedVideo Failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset first, because make_unique would otherwise build the new service while the old one
        // still existed.
        video_.reset();
        video_ = std::make_unique<RewardedVideoService>();
        RecordingListener asker;
        RecordingListener other;  // registered for readiness, as a second reward button would be
        video_->AddListener(caller(), asker);
        video_->AddListener(caller(), other);
        video_->Initialize("1234567", true);
        StepSeconds(0.6);
        // Drops the "ready" entries both listeners got from loading, so that what follows comes
        // from the show.
        asker.events.clear();
        other.events.clear();

        video_->SetFailNext(c.failNext);
        video_->Show(RewardedVideoService::kDefaultPlacement, caller(), asker);
        EXPECT_EQ(video_->IsShowing(), !c.failNext);
        // 5.1 seconds is past the end, where Close appears; 2.1 lies between the first two
        // seconds, which have no Skip, and the end. For the failed case 0.0 runs no frame.
        StepSeconds(c.watchSeconds);
        if (c.tap) Tap(std::string("Services/VideoPanel/Panel/") + c.tap);
        StepSeconds(0.3);
        EXPECT_EQ(asker.events, c.heard);
        EXPECT_TRUE(other.events.empty()) << "a video is told only to the listener that asked for it";
        EXPECT_FALSE(video_->IsShowing());
        EXPECT_FALSE(IsOpen(service_screen::kVideoPanel));

        // A video that played loads again, and every registered listener hears it.
        StepSeconds(RewardedVideoService::kDefaultLoadSeconds);
        EXPECT_TRUE(video_->IsReady());
        const std::vector<std::string> ready = {"ready rewardedVideo"};
        // A video that failed was not used up: it is still ready and does not load again, so no
        // new "ready" is heard and the asker's last entry stays the failed end.
        EXPECT_EQ(other.events, c.failNext ? std::vector<std::string>{} : ready);
        EXPECT_EQ(asker.events.back(), c.failNext ? c.heard.back() : ready.back());
        // Both listeners end with this round of the loop, and the service lives on until the next
        // one replaces it.
        video_->RemoveListener(asker);
        video_->RemoveListener(other);
    }
}

TEST_F(ServicesTest, VideoThatCannotBeShownFails) {
    RecordingListener listener;
    video_->Show(RewardedVideoService::kDefaultPlacement, caller(), listener);
    StepSeconds(0.3);
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"error the service is not initialised", "ended rewardedVideo Failed"}));

    video_->Initialize("1234567", true);
    listener.events.clear();
    // Initialize has only started the loading, so the service is initialised but has no video
    // ready yet, a different error from the one above.
    video_->Show(RewardedVideoService::kDefaultPlacement, caller(), listener);
    StepSeconds(0.3);
    EXPECT_EQ(listener.events.front(), "error no video is ready for placement rewardedVideo");

    // Together with the 0.3 seconds above this makes 0.6 since Initialize, by when the video has
    // loaded.
    StepSeconds(0.3);
    video_->Show(RewardedVideoService::kDefaultPlacement, caller(), listener);
    // Cleared after Show, yet "started" is still found below: even the start is told in a later
    // frame, not from inside the call.
    listener.events.clear();
    RecordingListener second;
    video_->Show(RewardedVideoService::kDefaultPlacement, caller(), second);
    StepSeconds(0.3);
    EXPECT_EQ(listener.events, std::vector<std::string>{"started rewardedVideo"});
    // The refusal goes to the second listener alone. The first one has heard its own start and
    // nothing about the attempt.
    EXPECT_EQ(second.events,
              (std::vector<std::string>{"error another video is showing", "ended rewardedVideo Failed"}));
    EXPECT_TRUE(video_->IsShowing()) << "the first video plays on";

    // A listener that removed itself hears nothing more of the video it asked for.
    video_->RemoveListener(listener);
    listener.events.clear();
    StepSeconds(5.1);
    // The video can still be watched and closed, and the extra second leaves room for the next one
    // to load. Neither its end nor a "ready" may reach the removed listener.
    Tap("Services/VideoPanel/Panel/Close");
    StepSeconds(1.0);
    EXPECT_TRUE(listener.events.empty());
}

// ---------------------------------------------------------------- local notifications

TEST_F(ServicesTest, NotificationsGetNewIdentifiersAndCanBeCancelled) {
    ASSERT_TRUE(LocalNotifications::Exists());
    EXPECT_EQ(&LocalNotifications::Get(), notifications_.get()) << "the game reaches the service from anywhere";
    RegisterChannel("GameTimeNotifications");
    RegisterChannel("HeartsRefillNotifications");
    const std::optional<NotificationChannel> channel = notifications_->FindChannel("HeartsRefillNotifications");
    ASSERT_TRUE(channel.has_value());
    EXPECT_EQ(channel->importance, NotificationImportance::High);

    const int reminder = ScheduleIn(8 * kHour);
    const int hearts = ScheduleIn(2 * kHour, "HeartsRefillNotifications");
    EXPECT_GT(reminder, 0);
    // Identifiers rise, and the checks below lean on that to show that a new one has not been used
    // before.
    EXPECT_GT(hearts, reminder);
    EXPECT_EQ(notifications_->Status(reminder), NotificationStatus::Scheduled);
    const std::optional<LocalNotification> kept = notifications_->Find(hearts);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->channelId, "HeartsRefillNotifications");
    EXPECT_EQ(kept->title, "Your cats miss you");
    // Exact, because no frame has run and the clock has not moved since the notification was
    // scheduled.
    EXPECT_EQ(kept->fireTimeUtcTicks, clock_.UtcTicks() + 2 * kHour);
    EXPECT_EQ(kept->largeIcon, "icon_large");

    notifications_->Cancel(reminder);
    // A cancelled notification looks the same as one that never existed.
    EXPECT_EQ(notifications_->Status(reminder), NotificationStatus::Unknown);
    EXPECT_EQ(notifications_->Status(hearts), NotificationStatus::Scheduled);
    const int next = ScheduleIn(kHour);
    EXPECT_GT(next, hearts) << "identifiers are never given twice";
    notifications_->CancelAll();
    EXPECT_EQ(notifications_->Status(hearts), NotificationStatus::Unknown);
    EXPECT_EQ(notifications_->Status(next), NotificationStatus::Unknown);
    // 0 is what a refused Schedule returns, so it never names a notification and asking about it
    // is allowed.
    EXPECT_EQ(notifications_->Status(0), NotificationStatus::Unknown);

    EXPECT_EQ(ScheduleIn(kHour, "NoSuchChannel"), 0);
    EXPECT_TRUE(Log::Contains(
        "Local notifications: cannot schedule a notification on channel \"NoSuchChannel\": no such channel"));
}

TEST_F(ServicesTest, NotificationsAreDeliveredWhenTheAppResumesAfterTheirFireTime) {
    RegisterChannel("GameTimeNotifications");
    const int soon = ScheduleIn(kHour);
    const int later = ScheduleIn(8 * kHour);

    clock_.SetUtcTicks(clock_.UtcTicks() + 2 * kHour);
    // The fire time of the first one passed an hour ago, and frames without a resume still deliver
    // nothing.
    Step(3);
    EXPECT_EQ(notifications_->Status(soon), NotificationStatus::Scheduled) << "only a resume delivers";
    PauseAndResume();
    EXPECT_EQ(notifications_->Status(soon), NotificationStatus::Delivered);
    EXPECT_EQ(notifications_->Status(later), NotificationStatus::Scheduled);
    EXPECT_TRUE(Log::Contains(Format("Local notifications: delivered notification %d", soon)));

    // A launch after the fire time delivers too; delivered ones are forgotten after a week.
    clock_.SetUtcTicks(clock_.UtcTicks() + 7 * kHour);
    Relaunch();
    EXPECT_EQ(notifications_->Status(later), NotificationStatus::Delivered);
    // Counted from the start of the test, the first was delivered at 2 hours and the second at 9.
    // This moves the clock to the forgetting time plus 5 hours, so the first is 3 hours past it
    // and the second still 4 hours short.
    clock_.SetUtcTicks(clock_.UtcTicks() + LocalNotifications::kForgetDeliveredAfterTicks - 4 * kHour);
    PauseAndResume();
    EXPECT_EQ(notifications_->Status(soon), NotificationStatus::Unknown);
    EXPECT_EQ(notifications_->Status(later), NotificationStatus::Delivered);
}

TEST_F(ServicesTest, NotificationsDeliveredWhileAwayShowOnABannerThatLeavesTheGameUsable) {
    RegisterChannel("GameTimeNotifications");
    notifications_->Schedule({"GameTimeNotifications", "The cats miss you", "Come back and play",
                              clock_.UtcTicks() + kHour, "iconHeart", "kitten"});
    notifications_->Schedule({"GameTimeNotifications", "Your hearts are full", "All five are back",
                              clock_.UtcTicks() + 2 * kHour, "iconHeart", "kitten"});
    const int later = ScheduleIn(8 * kHour);
    const std::string card = "Services/NotificationBanner/Panel/Card";

    // Three hours in, the first two are due and the one at 8 hours is not, so the banner has two
    // cards.
    clock_.SetUtcTicks(clock_.UtcTicks() + 3 * kHour);
    PauseAndResume();
    ASSERT_TRUE(IsOpen(service_screen::kNotificationBanner));
    EXPECT_EQ(TextAt(card + "0/Title"), "Your hearts are full") << "the newest on top";
    EXPECT_EQ(TextAt(card + "0/Text"), "All five are back");
    EXPECT_EQ(TextAt(card + "1/Title"), "The cats miss you");
    EXPECT_EQ(Find(card + "1/Picture")->GetComponent<Image>()->sprite().name, "kitten");
    EXPECT_EQ(Find(card + "2"), nullptr);
    EXPECT_EQ(TextAt(card + "0/From"), "Catnip Cascade · now");

    // The banner covers only the top of the screen: the game below it takes taps.
    Tap("GameUI/Play");
    // The centre of Play is the centre of the screen, below the banner, so the tap gets through
    // and the banner stays open.
    EXPECT_EQ(gameTaps_, 1);
    // A banner still open keeps its cards below those delivered at the next resume.
    clock_.SetUtcTicks(clock_.UtcTicks() + 6 * kHour);
    PauseAndResume();
    EXPECT_EQ(notifications_->Status(later), NotificationStatus::Delivered);
    EXPECT_EQ(TextAt(card + "0/Title"), "Your cats miss you");
    // The card delivered now goes on top, and the older two move down from 0 and 1 to 1 and 2 in
    // the same order.
    EXPECT_EQ(TextAt(card + "2/Title"), "The cats miss you");
    Tap(card + "1");
    EXPECT_FALSE(IsOpen(service_screen::kNotificationBanner)) << "a tapped card dismisses the banner";
    EXPECT_EQ(gameTaps_, 1);

    // Nothing due, no banner; one shown goes by itself after a while, in real time.
    PauseAndResume();
    EXPECT_FALSE(IsOpen(service_screen::kNotificationBanner));
    ScheduleIn(kHour);
    clock_.SetUtcTicks(clock_.UtcTicks() + 2 * kHour);
    // Game time stops from here on, so the banner can only go if it counts real time.
    engine_.SetTimeScale(0.0f);
    PauseAndResume();
    ASSERT_TRUE(IsOpen(service_screen::kNotificationBanner));
    // Half a second before its time is up the banner must still be there; the further second takes
    // the clock half a second past it.
    StepSeconds(kBannerSeconds - 0.5);
    EXPECT_TRUE(IsOpen(service_screen::kNotificationBanner));
    StepSeconds(1.0);
    EXPECT_FALSE(IsOpen(service_screen::kNotificationBanner));
}

TEST_F(ServicesTest, NotificationsFailWhenToldTo) {
    RegisterChannel("GameTimeNotifications");
    const int waiting = ScheduleIn(kHour);
    notifications_->SetFailNext(true);
    EXPECT_EQ(ScheduleIn(kHour), 0);
    EXPECT_GT(ScheduleIn(kHour), waiting) << "the failure was for one call";

    notifications_->SetAvailable(false);
    // While the service is unavailable, each question about a status gets this answer. The
    // notification itself is kept and reads Scheduled again below.
    EXPECT_EQ(notifications_->Status(waiting), NotificationStatus::Unavailable);
    EXPECT_STREQ(NotificationStatusName(notifications_->Status(waiting)), "Unavailable");
    EXPECT_EQ(ScheduleIn(kHour), 0);
    notifications_->SetAvailable(true);
    EXPECT_EQ(notifications_->Status(waiting), NotificationStatus::Scheduled);
    // Asking for a status and changing the availability leave no entry, so the last call is still
    // a Schedule.
    EXPECT_EQ(notifications_->calls().back(),
              Format("Schedule GameTimeNotifications %lld", static_cast<long long>(clock_.UtcTicks() + kHour)));
}

// ---------------------------------------------------------------- review

TEST_F(ServicesTest, ReviewFlowRequestsThenLaunchesTheRatingSheet) {
    std::optional<bool> launched;
    LaunchReview(launched);
    ASSERT_TRUE(review_->IsRatingSheetOpen());
    StepSeconds(1.0);
    // The sheet waits for the player without a time limit in this second; the launch has no answer
    // until a star or NotNow is chosen.
    EXPECT_FALSE(launched.has_value()) << "the launch completes when the player answers";
    Tap("Services/RatingSheet/Panel/Star4");
    EXPECT_FALSE(review_->IsRatingSheetOpen());
    EXPECT_EQ(gameTaps_, 0);
    StepSeconds(0.3);
    EXPECT_EQ(launched, true);
    EXPECT_EQ(review_->StarsGiven(), 4);

    // A player who rated is not asked again; the flow still completes.
    launched.reset();
    LaunchReview(launched);
    EXPECT_FALSE(review_->IsRatingSheetOpen());
    StepSeconds(0.3);
    // The answer is the same as after a rating, so the caller cannot tell from it whether the
    // sheet was shown.
    EXPECT_EQ(launched, true);
}

TEST_F(ServicesTest, NotNowRatesNothingAndTheSheetComesAgain) {
    std::optional<bool> launched;
    LaunchReview(launched);
    Tap("Services/RatingSheet/Panel/NotNow");
    StepSeconds(0.3);
    // True means that the flow has ended, not that the player rated. StarsGiven tells the
    // difference, with 0 for no rating, and that 0 is why the sheet opens again below.
    EXPECT_EQ(launched, true);
    EXPECT_EQ(review_->StarsGiven(), 0);

    launched.reset();
    LaunchReview(launched);
    EXPECT_TRUE(review_->IsRatingSheetOpen());
    review_->AnswerRatingSheet(2);
    StepSeconds(0.3);
    EXPECT_EQ(launched, true);
    EXPECT_EQ(review_->StarsGiven(), 2);
}

TEST_F(ServicesTest, ReviewFailsForABadTicketOrWhenToldTo) {
    std::optional<bool> requested;
    review_->SetFailNext(true);
    review_->RequestReviewFlow({caller(), [&](bool ok, ReviewInfo) { requested = ok; }});
    StepSeconds(0.3);
    EXPECT_EQ(requested, false);

    std::optional<ReviewInfo> info;
    review_->RequestReviewFlow({caller(), [&](bool, ReviewInfo i) { info = i; }});
    StepSeconds(0.3);
    ASSERT_TRUE(info.has_value());
    std::vector<bool> launches;
    auto record = [&](bool ok) { launches.push_back(ok); };
    // One more than the ticket just handed out, so it is a number the service has not given.
    review_->LaunchReviewFlow(ReviewInfo{info->ticket + 1}, {caller(), record});
    review_->LaunchReviewFlow(*info, {caller(), record});
    // 0 stars closes the sheet as NotNow does. The flow completes, and the ticket is spent with
    // it.
    review_->AnswerRatingSheet(0);
    review_->LaunchReviewFlow(*info, {caller(), record});  // used up
    StepSeconds(0.3);
    // In the order of the launches: the wrong ticket, the good one, and the good one used a second
    // time.
    EXPECT_EQ(launches, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(Log::Contains(Format("Review request: cannot launch the review flow: ticket %lld is not valid",
                                     static_cast<long long>(info->ticket))));
}

// ---------------------------------------------------------------- the store file

TEST_F(ServicesTest, EverythingKeptSurvivesReopeningTheStoreFileOutsideThePreferences) {
    SignIn();
    ASSERT_TRUE(Report(4321, "5-5"));
    RegisterChannel("GameTimeNotifications");
    const int id = ScheduleIn(8 * kHour);
    std::optional<bool> launched;
    LaunchReview(launched);
    review_->AnswerRatingSheet(5);
    StepSeconds(0.3);

    Relaunch();
    // Scores, channels, notifications and the rating are in the same file but do not show up as
    // preference keys, so the game's own keys stay separate from them.
    EXPECT_EQ(store_->Keys(), std::vector<std::string>{GamesService::kSignedInKey})
        << "the services keep only the sign-in flag among the preferences";
    std::optional<bool> signedIn;
    // Reading the scores needs a signed-in player, and after a restart the kept flag allows that
    // without the sheet.
    games_->Authenticate(true, {caller(), [&](bool ok) { signedIn = ok; }});
    StepSeconds(0.3);
    EXPECT_EQ(signedIn, true);
    const std::vector<LeaderboardScore> scores = Load("5-5");
    bool found = false;
    for (const LeaderboardScore& s : scores) found = found || (s.userId == "player-0001" && s.value == 4321);
    EXPECT_TRUE(found);
    EXPECT_TRUE(notifications_->FindChannel("GameTimeNotifications").has_value());
    EXPECT_EQ(notifications_->Status(id), NotificationStatus::Scheduled);
    // The count of identifiers is kept too. Starting again from the beginning would hand out one
    // that a waiting notification already has.
    EXPECT_GT(ScheduleIn(kHour), id);
    EXPECT_EQ(review_->StarsGiven(), 5);
}

TEST_F(ServicesTest, ATableOfTheSameNameThatIsNotOursIsLeftAlone) {
    // Closes the store before the test opens the same file with a connection of its own.
    CloseServices();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // The services made review_rating in SetUp, so the plain DROP finds it. The new table has the
    // same name but a different column, and one row to recognise it by.
    const int created = sqlite3_exec(
        db,
        "DROP TABLE review_rating; CREATE TABLE review_rating (note TEXT); INSERT INTO review_rating VALUES ('mine')",
        nullptr, nullptr, nullptr);
    // Closed before the check, because a failed assertion would leave the test with the database
    // still open.
    sqlite3_close(db);
    ASSERT_EQ(created, SQLITE_OK);

    OpenServices();
    EXPECT_TRUE(LogHas("Review request: cannot keep its tables in " + path_));
    std::optional<bool> launched;
    LaunchReview(launched);
    review_->AnswerRatingSheet(3);
    StepSeconds(0.3);
    EXPECT_EQ(review_->StarsGiven(), 3) << "kept in memory for the run";

    CloseServices();
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> notes;
    // If the table were gone the query could not be prepared. The list would then stay empty and
    // fail the last check, and finalizing the null statement does nothing.
    if (sqlite3_prepare_v2(db, "SELECT note FROM review_rating", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            notes.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // The single row shows that the table was neither replaced nor written to: the rating of 3
    // stayed in memory.
    EXPECT_EQ(notes, std::vector<std::string>{"mine"});
}

}  // namespace
}  // namespace plat
