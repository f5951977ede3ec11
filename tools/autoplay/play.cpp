/*
 * Plays one level from start to end without a screen and measures it. RunPlay builds a fresh app
 * with its own data folder and a clock that moves only when told to, and PlayDriver then steps it
 * frame by frame, making a swap whenever the board has come to rest. The seed feeds both the game
 * and the policy's random numbers, and with the fixed start time and frame length this makes a
 * play repeatable. The results are read from the board, the saved progress and the captured log
 * while the app is still alive.
 */
#include "play.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "app/app.h"
#include "board/match3.h"
#include "board/move_pieces.h"
#include "board/node_piece.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "platform/time/clock.h"
#include "progress/saved_keys.h"

namespace autoplay {
namespace {

// Game time per step, whatever the real speed: the default limit of 72000 frames is 20 minutes of
// play.
constexpr double kFrameSeconds = 1.0 / 60.0;
// Every play starts at the same instant, 2026-06-15 10:00 UTC, so a seed replays exactly.
constexpr int64_t kStartTicks = 639171144000000000;
constexpr int kFramesToStartBoard = 120;
// Reshuffles are counted by looking for this text in the log, so it has to stay the same as the
// line the board writes.
constexpr const char* kReshuffledLine = "Board reshuffled: no move was left";
// The policy's numbers are apart from the game's, which the seed starts.
constexpr uint64_t kPolicySeedSalt = 0x9e3779b97f4a7c15ull;

// CPU time of the whole process, so time spent waiting is left out.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The second number in statm is the resident size in pages. With pages of 4096 bytes, 5000 pages
// make 20000 KB. A file that cannot be opened or read gives 0.
long ResidentKb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A fresh folder for the play's saved progress and log, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "catnip-autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Holds references to the app, clock, job and callback, so all of them have to outlive it.
class PlayDriver {
public:
    PlayDriver(app::App& app, plat::ManualClock& clock, const PlayJob& job, const std::function<void()>& afterFrame)
        : app_(app), clock_(clock), job_(job), afterFrame_(afterFrame), policyRandom_(job.seed ^ kPolicySeedSalt) {
        moves_.reserve(256);
    }

    void Play(PlayResult& result) {
        game::Match3* board = WaitForBoard();
        // Leaves the result as it came in, so a board that did not start is not taken for a
        // finished play.
        if (!board) return;
        const int turnsAtStart = board->turns;
        int turnsSeen = board->turns;
        int64_t framesWithoutTurn = 0;
        int framesAtRestWithoutMove = 0;
        int scoreBeforeTheMode = -1;
        result.outcome = Outcome::Finished;
        for (;;) {
            Step();
            if (afterFrame_) afterFrame_();
            // Checked before the limit and the missing move, so a level that ends in this very
            // frame counts as finished.
            if (board->levelOver()) break;
            // Taken once, in the first frame seen with the mode on; -1 means not seen yet. The end
            // bonus is what the score gains after it: from 5000 to 6200 makes 1200.
            if (board->catDonationModeActive && scoreBeforeTheMode < 0) scoreBeforeTheMode = board->score;
            result.longestCombo = std::max(result.longestCombo, board->comboCount);
            // turnsSeen follows the count down, and each spent turn restarts the frame count. With
            // a limit of 3, the fourth frame in a row without a turn stops the play.
            if (board->turns < turnsSeen) {
                turnsSeen = board->turns;
                framesWithoutTurn = 0;
            } else if (++framesWithoutTurn > job_.framesLimit) {
                result.outcome = Outcome::FramesLimit;
                break;
            }
            // With no turns left the loop goes on stepping until the level ends; the frame limit
            // still bounds that wait.
            if (!board->IsAtRest() || board->turns <= 0) continue;
            std::optional<game::Move> move = ChooseMove(board->board, job_.policy, policyRandom_, moves_);
            if (!move) {
                // The board looks for a lost move in its own frame tick, which may come before the
                // gravity pass of the same frame: it gets one more frame before the play is stuck.
                if (++framesAtRestWithoutMove > 1) {
                    result.outcome = Outcome::NoMove;
                    break;
                }
                continue;
            }
            // The allowance is for frames in a row, so a move found after one empty look makes it
            // whole again.
            framesAtRestWithoutMove = 0;
            Swap(*board, *move);
        }
        result.bombs = board->bombsMade;
        result.modeBombs = board->bombsSetOffAtEnd;
        result.endBonus = scoreBeforeTheMode < 0 ? 0 : board->score - scoreBeforeTheMode;
        result.coins = board->coinsCollected;
        // The stars are what the game saved for the level, not worked out from the score here.
        result.stars = plat::Prefs().GetInt(game::keys::LevelStars(board->levelID));
        result.frames = frames_;
        result.score = board->score;
        result.turnsLeft = board->turns;
        result.moves = turnsAtStart - board->turns;
        result.reshuffles = plat::Log::Count(kReshuffledLine);
    }

private:
    void Step() {
        // The clock moves first, so that the frame already sees its new time.
        clock_.Advance(kFrameSeconds);
        app_.Step();
        frames_ += 1;
    }

    // The level's board once it has first run.
    game::Match3* WaitForBoard() {
        // Looks before it steps, so a board that is ready at once costs no frame. The object may
        // exist before its grid is filled, hence the test for the full number of columns and for
        // the input handler that Swap needs.
        for (int i = 0; i < kFramesToStartBoard; ++i) {
            if (plat::ViewObject* o = app_.engine().FindWithTag("Match3")) {
                game::Match3* board = o->GetComponent<game::Match3>();
                if (board && board->fills.size() == static_cast<size_t>(game::BoardGrid::kWidth) &&
                    game::MovePieces::Instance()) {
                    return board;
                }
            }
            Step();
        }
        return nullptr;
    }

    // As a drag does it: the piece taken, leaned towards its neighbour, let go.
    static void Swap(game::Match3& board, game::Move move) {
        game::MovePieces& input = *game::MovePieces::Instance();
        input.MovePiece(board.getNodeAtPoint(move.from).getPiece());
        // Set after the piece is taken and before it is let go, so that the drop finds its target.
        input.newIndex = move.to;
        input.DropPiece();
    }

    app::App& app_;
    plat::ManualClock& clock_;
    const PlayJob& job_;
    const std::function<void()>& afterFrame_;
    plat::Rng policyRandom_;
    std::vector<game::Move> moves_;
    int64_t frames_ = 0;
};

}  // namespace

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Finished: return "finished";
        case Outcome::NoMove: return "no-move";
        case Outcome::FramesLimit: return "frames-limit";
        case Outcome::NoStart: return "no-start";
    }
    return "?";
}

// The empty callback is tested for before each call in Play.
PlayResult RunPlay(const PlayJob& job) { return RunPlayWatchingFrames(job, {}); }

PlayResult RunPlayWatchingFrames(const PlayJob& job, const std::function<void()>& afterFrame) {
    PlayResult result;
    const double cpuAtStart = CpuSeconds();
    {
        // Folder and clock are declared before the app, so they are destroyed after it and the app
        // can still use them while it shuts down.
        TempFolder folder;
        plat::ManualClock clock(kStartTicks, 0);
        app::Options options;
        options.headless = true;
        options.seed = job.seed;
        options.level = job.level;
        options.dataDir = folder.path();
        options.progressInMemory = true;  // the play's progress is thrown away with the folder
        options.contentDir = job.contentDir;
        // Done before the app is built, so that the reshuffle count does not include earlier plays
        // in the same worker process.
        plat::Log::ClearCaptured();
        app::App app(options, &clock);
        if (app.Start()) {
            app.engine().SetRenderer(nullptr);  // nothing is drawn
            PlayDriver(app, clock, job, afterFrame).Play(result);
        }
    }
    // Measured after the block, so the CPU time includes starting and taking down the app, and the
    // memory figure is what remains once the app is gone.
    result.cpuSeconds = CpuSeconds() - cpuAtStart;
    result.residentKb = ResidentKb();
    return result;
}

}  // namespace autoplay
