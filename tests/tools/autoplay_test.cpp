// The auto-player: plays of level 1-1 through the real game with each policy, the same play for
// the same seed, worker processes that die, its table, CSV and list of plays, and its watchdog.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay_options.h"
#include "level_report.h"
#include "play.h"
#include "records/level_data.h"
#include "worker_pool.h"

namespace autoplay {
namespace {

// The code is the tool's exit status, or -1 when it did not exit by itself, for example when a
// signal ended it.
struct ToolRun {
    int code;
    std::string output;  // standard output and standard error together
};

// The arguments go to the shell as they stand, so a space within a path would split it in two. The
// output is read to its end before pclose, which waits for the tool; closing earlier could cut the
// tool off while it still writes.
ToolRun RunTool(const std::string& arguments) {
    const std::string command = std::string(CATNIP_AUTOPLAY_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Level 1-1's turns, as the game's content gives them.
int FirstLevelTurns() {
    // Read from the content and not written here, so the expectations follow a change to the
    // level. An unknown level gives -1, which no count of moves can equal.
    const game::LevelCatalog::LoadResult loaded =
        game::LevelCatalog::Load(std::string(CATNIP_CONTENT_DIR) + "/levels.json");
    const game::LevelData* level = loaded.catalog.Find("1-1");
    return level ? level->turns : -1;
}

// Splits at each comma and knows no quoting. An empty last cell is dropped, so "a,b," gives two
// cells, and a file that cannot be opened gives no rows; callers check the number of rows before
// they read cells.
std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream cellsOfLine(line);
        for (std::string cell; std::getline(cellsOfLine, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// A row's cell under the named column of the header row.
std::string Cell(const std::vector<std::vector<std::string>>& csv, size_t row, const std::string& column) {
    // Columns are found by name, so these checks do not depend on their order. The table must have
    // its header row, as that is read first. An unknown column or row gives a text such as "<no
    // moves>", which then shows up in the failed comparison.
    const auto at = std::find(csv[0].begin(), csv[0].end(), column);
    if (at == csv[0].end() || row >= csv.size()) return "<no " + column + ">";
    return csv[row][static_cast<size_t>(at - csv[0].begin())];
}

class AutoplayFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's files; the folder is removed again after each test.
        folder_ = std::filesystem::temp_directory_path() / ("catnip-autoplay-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string File(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

// ---------------------------------------------------------------- plays in this process

class PlaysOfTheFirstLevel : public ::testing::TestWithParam<Policy> {};

TEST_P(PlaysOfTheFirstLevel, SpendEveryTurnAndScore) {
    const PlayJob job{"1-1", 11, GetParam(), 20 * 60 * 60, ""};
    const PlayResult r = RunPlay(job);
    EXPECT_EQ(r.outcome, Outcome::Finished) << OutcomeName(r.outcome);
    EXPECT_EQ(r.turnsLeft, 0);
    EXPECT_EQ(r.moves, FirstLevelTurns()) << "every turn of level 1-1 spent";
    EXPECT_GT(r.score, 0);
    EXPECT_GT(r.frames, 25);
    EXPECT_GE(r.longestCombo, 1);
    EXPECT_GT(r.cpuSeconds, 0.0);

    // Played a second time in the same process, so anything the first play left behind would show
    // as well. The processor time is not compared, since it differs from run to run.
    const PlayResult again = RunPlay(job);
    EXPECT_EQ(again.score, r.score) << "a seed replays the same play";
    EXPECT_EQ(again.frames, r.frames);
    EXPECT_EQ(again.bombs, r.bombs);
    EXPECT_EQ(again.longestCombo, r.longestCombo);
}

// The last argument names each test after its policy, so a failure shows which one played instead
// of a bare index.
INSTANTIATE_TEST_SUITE_P(Policies, PlaysOfTheFirstLevel, ::testing::Values(Policy::Random, Policy::Greedy),
                         [](const auto& info) { return std::string(PolicyName(info.param)); });

// ---------------------------------------------------------------- worker processes

// Stands in for a play: its score is its seed, and seed 3 ends its worker the way `end` says.
PoolOutcome PlayFiveEndingAtSeedThree(void (*end)()) {
    // Five jobs for two workers, with seed n at index n - 1; results are later looked up by that
    // index.
    std::vector<PlayJob> jobs;
    for (uint64_t seed = 1; seed <= 5; ++seed) jobs.push_back({"1-1", seed, Policy::Random, 100, ""});
    return RunInWorkers(
        jobs, 2,
        [end](const PlayJob& job) {
            // This runs inside the worker process, so ending it there leaves the test itself
            // alive. The other seeds hand back their seed as the score, by which a result put in
            // the wrong place would be noticed.
            if (job.seed == 3) end();
            PlayResult r;
            r.outcome = Outcome::Finished;
            r.score = static_cast<int>(job.seed);
            return r;
        },
        [](size_t, const PlayResult&) {});
}

TEST(Workers, ThatDieAreReportedWithTheirPlayAndReplacedForTheRest) {
    struct Case {
        void (*end)();
        const char* how;
    };
    // Three ways to go: a raised abort, a kill that cannot be caught, and a plain exit with a
    // status. _exit skips the exit handlers, which a forked worker would otherwise share with the
    // test.
    const Case cases[] = {
        {[] { std::abort(); }, "killed by signal 6"},
        {[] { std::raise(SIGKILL); }, "killed by signal 9"},
        {[] { _exit(7); }, "exited with status 7"},
    };
    for (const Case& c : cases) {
        const PoolOutcome outcome = PlayFiveEndingAtSeedThree(c.end);
        // Exactly one death also means that the deadly job is not given to another worker, which
        // would die of it too.
        ASSERT_EQ(outcome.deaths.size(), 1u) << c.how;
        ASSERT_TRUE(outcome.deaths[0].job.has_value());
        EXPECT_EQ(*outcome.deaths[0].job, 2u) << "the job of seed 3";
        // Searching backwards from position 0 can match at the start alone, so this tests a prefix
        // and the report may go on after it.
        EXPECT_EQ(outcome.deaths[0].how.rfind(c.how, 0), 0u) << outcome.deaths[0].how;
        ASSERT_EQ(outcome.results.size(), 5u);
        EXPECT_FALSE(outcome.results[2].has_value());
        // The jobs after the deadly one must be finished too, in the order they were given: job 3
        // carries score 4 whichever worker played it.
        for (size_t j : {0u, 1u, 3u, 4u}) {
            ASSERT_TRUE(outcome.results[j].has_value()) << "job " << j;
            EXPECT_EQ(outcome.results[j]->score, static_cast<int>(j + 1));
        }
    }
}

// ---------------------------------------------------------------- the command line

TEST_F(AutoplayFiles, AShortRunWithBothPoliciesWritesItsTableAsCsvAChartAndEveryPlay) {
    // Two plays for each of two policies make the four plays the output must name; with --seed 5
    // the plays take seeds 5 and 6.
    const ToolRun run = RunTool("--level 1-1 --plays 2 --policy random,greedy --jobs 2 --seed 5 --csv " +
                                File("levels.csv") + " --chart " + File("scores.svg") + " --scores " +
                                File("plays.csv"));
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("4 plays on 2 workers"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("boards at rest with no move (reshuffled or stuck): "), std::string::npos);

    const std::vector<std::vector<std::string>> csv = ReadCsv(File("levels.csv"));
    // The header and one row for each policy.
    ASSERT_EQ(csv.size(), 3u);
    // The whole header is compared in order, so a column added, renamed or moved has to be changed
    // here as well.
    const std::vector<std::string> columns = {
        "level",          "policy",     "plays",       "score_min",     "score_p10",      "score_median",   "score_p90",
        "score_max",      "star1_pct",  "star2_pct",   "star3_pct",     "moves",          "bombs_radius",
        "bombs_horizontal", "bombs_vertical", "bombs_cross", "mode_bombs", "end_bonus_pct", "coins",
        "longest_combo", "frames", "cpu_ms", "no_move_boards", "stopped"};
    EXPECT_EQ(csv[0], columns);
    for (size_t row = 1; row < csv.size(); ++row) {
        ASSERT_EQ(csv[row].size(), columns.size());
        EXPECT_EQ(csv[row][0], "1-1");
        EXPECT_EQ(csv[row][1], row == 1 ? "random" : "greedy");
        EXPECT_EQ(csv[row][2], "2");
        EXPECT_GT(std::stoi(csv[row][3]), 0) << "every play scored";
        // The cell is printed with one decimal, hence the ".0" put behind the whole number of
        // turns.
        EXPECT_EQ(Cell(csv, row, "moves"), std::to_string(FirstLevelTurns()) + ".0") << "every turn spent";
        EXPECT_EQ(Cell(csv, row, "stopped"), "0");
    }

    // Each play on its own line, in the table's order; the table's spread is theirs.
    const std::vector<std::vector<std::string>> plays = ReadCsv(File("plays.csv"));
    ASSERT_EQ(plays.size(), 5u);
    EXPECT_EQ(plays[0], (std::vector<std::string>{"level", "policy", "seed", "score", "stars"}));
    for (size_t row = 1; row < plays.size(); ++row) {
        ASSERT_EQ(plays[row].size(), 5u);
        EXPECT_EQ(plays[row][0], "1-1");
        // Rows 1 and 2 are random, 3 and 4 greedy, while the seeds alternate between 5 and 6. Both
        // policies thus play the same seeds.
        EXPECT_EQ(plays[row][1], row <= 2 ? "random" : "greedy");
        EXPECT_EQ(plays[row][2], row % 2 ? "5" : "6");
    }
    // Policy 0 reads rows 1 and 2 and policy 1 rows 3 and 4. With two plays each, their smaller
    // and larger score are the whole spread, which ties the two files together.
    for (size_t policy = 0; policy < 2; ++policy) {
        const int a = std::stoi(plays[1 + 2 * policy][3]), b = std::stoi(plays[2 + 2 * policy][3]);
        EXPECT_EQ(Cell(csv, 1 + policy, "score_min"), std::to_string(std::min(a, b)));
        EXPECT_EQ(Cell(csv, 1 + policy, "score_max"), std::to_string(std::max(a, b)));
    }

    std::ifstream chart(File("scores.svg"));
    const std::string svg((std::istreambuf_iterator<char>(chart)), std::istreambuf_iterator<char>());
    // The chart has to begin with the svg element itself, with nothing before it.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find(">1-1 random<"), std::string::npos);
    EXPECT_NE(svg.find(">1-1 greedy<"), std::string::npos);
}

TEST(AutoplayTool, StopsAPlayThatSpendsNoTurnWithinTheFrameLimitAndNamesItsReplay) {
    // Ten frames are too few for a turn to be spent, so the watchdog steps in. No policy is given,
    // and the messages below therefore also pin greedy as the default.
    const ToolRun run = RunTool("--level 1-1 --plays 1 --seed 4 --frames-limit 10 --jobs 1");
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("watchdog: level 1-1 seed 4 (greedy): no turn was spent for 10 frames"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("replay with: autoplay --level 1-1 --seed 4 --plays 1 --policy greedy"),
              std::string::npos)
        << run.output;
}

// The game's content with levels of our own: blocked boards but for the same few cells in rows 1, 3,
// 5 and 7.
std::string ContentWithLevels(const std::filesystem::path& folder, const std::vector<std::string>& openRows) {
    // Copies the whole content and then replaces its levels. The given folder must exist, as copy
    // creates just the last folder of the path, and it must not hold a copy yet, since copying
    // onto existing files is an error.
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy(CATNIP_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::string levels = "{\"levels\": [";
    // Each entry becomes one level of chapter 1, numbered from 1, so the first is level 1-1.
    for (size_t i = 0; i < openRows.size(); ++i) {
        levels += i ? ", " : "";
        levels += "{\"chapter\": 1, \"level\": " + std::to_string(i + 1) +
                  ", \"turns\": 5, \"star3\": 100, \"layout\": [";
        for (int y = 0; y < 12; ++y) {
            // Open are rows 1, 3, 5 and 7 of the twelve. A blocked row lies between any two of
            // them, so cells never touch from one row to the next and a move has to be found
            // within a row.
            const bool open = y % 2 == 1 && y < 8;
            levels += std::string(y ? ", " : "") + "\"" + (open ? openRows[i] : "########") + "\"";
        }
        levels += "]}";
    }
    // Opening the file empties the copied one. The stream is a temporary and closes at the end of
    // this statement, so the levels are fully written before the tool starts.
    std::ofstream(content / "levels.json") << levels << "]}";
    return content.string();
}

TEST_F(AutoplayFiles, MendsBoardsWithNoMoveAndRefusesABoardThatCannotHoldOne) {
    // Four open cells side by side are enough for a move to exist, yet few enough that boards
    // without one turn up within three plays.
    const std::string content = ContentWithLevels(folder_, {"##....##"});
    const ToolRun tight = RunTool("--content " + content + " --level 1-1 --plays 3 --jobs 2 --csv " + File("t.csv"));
    EXPECT_EQ(tight.code, 0) << tight.output;
    const std::vector<std::vector<std::string>> csv = ReadCsv(File("t.csv"));
    ASSERT_EQ(csv.size(), 2u) << tight.output;
    EXPECT_EQ(Cell(csv, 1, "moves"), "5.0") << "every turn spent on rows of four cells";
    EXPECT_GT(std::stoi(Cell(csv, 1, "no_move_boards")), 0)
        << "rows of four cells of four kinds seldom hold a move: the board was reshuffled";
    EXPECT_EQ(Cell(csv, 1, "stopped"), "0");

    // Rows of three leave no room for a move: such a level is refused when the content loads.
    std::filesystem::create_directories(folder_ / "hopeless");
    // The open cells come in runs of three and two, and the content goes in its own folder because
    // the first copy is still in place.
    const std::string hopeless = ContentWithLevels(folder_ / "hopeless", {"#...#..#"});
    const ToolRun refused = RunTool("--content " + hopeless + " --level 1-1 --plays 1 --seed 8");
    // Content that is refused ends with status 1, apart from the 2 given for a wrong command line.
    EXPECT_EQ(refused.code, 1) << refused.output;
    EXPECT_NE(refused.output.find("level 1-1: field \"layout\": has no room for a move"),
              std::string::npos)
        << refused.output;
}

TEST(AutoplayTool, RefusesAWrongCommandLineAndAnUnknownLevel) {
    EXPECT_EQ(RunTool("--level 1-1 --plays 0").code, 2);
    EXPECT_EQ(RunTool("--level 1-1 --policy clever").code, 2);
    EXPECT_EQ(RunTool("--plays 3").code, 2) << "no level named";
    // This command line reads well in itself and fails when the level is looked up, yet it ends
    // with the same status 2.
    const ToolRun unknown = RunTool("--level 9-9 --plays 1");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.output.find("there is no level 9-9"), std::string::npos) << unknown.output;
}

TEST(AutoplayOptionsTest, ReadEveryFlag) {
    // The number after the flags is the count of cores, used for the jobs when no flag names them;
    // here --jobs 3 wins over 8.
    const OptionsResult r =
        ParseOptions({"--chapter", "1", "--level", "2-3", "--all", "--plays", "7", "--policy", "greedy,random",
                      "--jobs", "3", "--seed", "40", "--csv", "a.csv", "--chart", "b.svg", "--scores", "c.csv",
                      "--frames-limit", "99"},
                     8);
    ASSERT_EQ(r.error, "");
    const AutoplayOptions& o = r.options;
    EXPECT_EQ(o.chapters, std::vector<int>{1});
    EXPECT_EQ(o.levels, std::vector<std::string>{"2-3"});
    EXPECT_TRUE(o.allLevels);
    EXPECT_EQ(o.plays, 7);
    // The policies keep the order in which they were typed, greedy first.
    EXPECT_EQ(o.policies, (std::vector<Policy>{Policy::Greedy, Policy::Random}));
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(o.seed, 40u);
    EXPECT_EQ(o.csvPath, "a.csv");
    EXPECT_EQ(o.chartPath, "b.svg");
    EXPECT_EQ(o.scoresPath, "c.csv");
    EXPECT_EQ(o.framesLimit, 99);
    EXPECT_EQ(ParseOptions({"--level", "1-1"}, 6).options.jobs, 6) << "one worker per core unless told";
    // Each of these is refused for another reason: a flag without its value, zero workers, a
    // negative seed, and a shortened flag name, which is not taken for --frames-limit.
    EXPECT_NE(ParseOptions({"--level"}, 1).error, "");
    EXPECT_NE(ParseOptions({"--level", "1-1", "--jobs", "0"}, 1).error, "");
    EXPECT_NE(ParseOptions({"--level", "1-1", "--seed", "-1"}, 1).error, "");
    EXPECT_NE(ParseOptions({"--level", "1-1", "--frames"}, 1).error, "");
}

// The rank is the percentage of the count, rounded up, in the sorted scores. For five scores 90
// percent is 4.5, so the fifth, 50, is taken; for four scores 50 percent is 2, so the second, 20,
// and not the 25 in the middle. Zero percent gives the smallest, and no scores at all give 0.
TEST(ScorePercentiles, AreTakenByNearestRank) {
    const std::vector<int> scores = {50, 10, 40, 20, 30};
    EXPECT_EQ(ScorePercentile(scores, 0), 10);
    EXPECT_EQ(ScorePercentile(scores, 50), 30);
    EXPECT_EQ(ScorePercentile(scores, 90), 50);
    EXPECT_EQ(ScorePercentile(scores, 100), 50);
    EXPECT_EQ(ScorePercentile({10, 20, 30, 40}, 50), 20);
    EXPECT_EQ(ScorePercentile({}, 50), 0);
}

}  // namespace
}  // namespace autoplay
