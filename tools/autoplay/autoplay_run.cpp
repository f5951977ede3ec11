/*
 * Carries out a whole run: loads the level catalog, builds the list of plays, has worker processes
 * play them and reports what came back. Each chosen level with each policy makes one group for the
 * table and one job per seed, and groupOfJob leads from a job's index back to its group. Results
 * return under their job's index, so the order in which workers finish does not change the table.
 * Progress and trouble go to stderr, the table and the totals to stdout. The temporary folder must
 * exist before the workers start, as they find it through their environment.
 */
#include "autoplay_run.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "records/level_data.h"
#include "level_report.h"
#include "platform/core/paths.h"
#include "platform/core/strfmt.h"
#include "score_chart.h"
#include "worker_pool.h"

namespace autoplay {
namespace {

// Asks for one play that starts at this job's own seed, so the twentieth play of a run can be
// repeated without the nineteen before it.
std::string ReplayCommand(const PlayJob& job) {
    std::string command = plat::Format("autoplay --level %s --seed %llu --plays 1 --policy %s", job.level.c_str(),
                                       static_cast<unsigned long long>(job.seed), PolicyName(job.policy));
    if (!job.contentDir.empty()) command += " --content " + job.contentDir;
    return command;
}

std::string Describe(const PlayJob& job) {
    return plat::Format("level %s seed %llu (%s)", job.level.c_str(), static_cast<unsigned long long>(job.seed),
                        PolicyName(job.policy));
}

// Gives an empty text for a finished play; the caller asks only about the others.
std::string WhyStopped(const PlayResult& r, int64_t framesLimit) {
    switch (r.outcome) {
        case Outcome::NoMove:
            return plat::Format("the board came to rest with %d turns left and no swap that makes a line, and no "
                                "reshuffle mended it",
                                r.turnsLeft);
        case Outcome::FramesLimit:
            return plat::Format("no turn was spent for %lld frames (--frames-limit), %d turns left",
                                static_cast<long long>(framesLimit), r.turnsLeft);
        case Outcome::NoStart: return "the game or its board did not start";
        case Outcome::Finished: break;
    }
    return "";
}

// The levels the options name, in the catalog's order for chapters and --all, without repeats.
bool ChooseLevels(const AutoplayOptions& o, const game::LevelCatalog& catalog,
                  std::vector<const game::LevelData*>& chosen) {
    // Repeats are found by address, and the first mention decides a level's place. The catalog
    // must stay alive as long as these pointers are used, which it does in RunAutoplay.
    auto add = [&chosen](const game::LevelData* l) {
        if (std::find(chosen.begin(), chosen.end(), l) == chosen.end()) chosen.push_back(l);
    };
    for (const game::LevelData& l : catalog.levels()) {
        if (o.allLevels) add(&l);
    }
    for (int chapter : o.chapters) {
        std::vector<const game::LevelData*> levels = catalog.Chapter(chapter);
        // One unknown chapter refuses the whole run, before a play has started, instead of being
        // skipped.
        if (levels.empty()) {
            std::fprintf(stderr, "autoplay: there is no chapter %d in the content\n", chapter);
            return false;
        }
        for (const game::LevelData* l : levels) add(l);
    }
    for (const std::string& id : o.levels) {
        const game::LevelData* l = catalog.Find(id);
        if (!l) {
            std::fprintf(stderr, "autoplay: there is no level %s in the content\n", id.c_str());
            return false;
        }
        add(l);
    }
    return true;
}

// The run's own temporary folder, where the plays keep their saved progress and logs: a worker
// that dies leaves its play's folder behind, and the whole folder goes at the end of the run.
class RunFolder {
public:
    RunFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "catnip-autoplay-run-XXXXXX").string();
        // mkdtemp writes the final name over the X's in pattern itself. If it fails, path_ stays
        // empty, TMPDIR is left as it was and the destructor removes nothing.
        if (!mkdtemp(pattern.data())) return;
        path_ = pattern;
        // The plays create their folders under temp_directory_path(), which reads TMPDIR, so they
        // land inside this one.
        setenv("TMPDIR", path_.c_str(), 1);  // the workers inherit it
    }
    ~RunFolder() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still stands for it.
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

private:
    std::string path_;
};

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes what is still buffered, so the test after it covers a failed open, a failed
    // write and a full disk alike.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "autoplay: cannot write %s\n", path.c_str());
    return false;
}

// Resident memory of the workers after their plays, first and last plays apart, to show whether
// it grows over a long run.
std::string MemoryLine(const std::vector<long>& residentInOrder) {
    if (residentInOrder.empty()) return "";
    // At least one play, so that short runs have something to average: 25 plays compare the first
    // 2 with the last 2, and 5 plays the first with the last.
    const size_t n = residentInOrder.size(), tenth = std::max<size_t>(1, n / 10);
    auto meanMb = [&](size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += static_cast<double>(residentInOrder[i]);
        return sum / static_cast<double>(to - from) / 1024.0;
    };
    rusage children{};
    // Counts only children that have ended and been waited for, so this has to come after the
    // workers are done. ru_maxrss is the peak of the largest child, not a sum, and is in kilobytes
    // on Linux.
    getrusage(RUSAGE_CHILDREN, &children);
    return plat::Format("worker memory: %.1f MB resident after the first tenth of the plays, %.1f MB after the "
                        "last tenth; peak %.1f MB\n",
                        meanMb(0, tenth), meanMb(n - tenth, n), static_cast<double>(children.ru_maxrss) / 1024.0);
}

// One line per play that came back, in the order of the jobs: what balancing a level's thresholds
// works from.
std::string PlayScoresCsv(const std::vector<PlayJob>& jobs, const std::vector<std::optional<PlayResult>>& results) {
    std::string text = "level,policy,seed,score,stars\n";
    for (size_t j = 0; j < jobs.size(); ++j) {
        // A job whose worker died has no result and gets no line, so the seeds in the CSV may have
        // gaps.
        if (!results[j]) continue;
        text += plat::Format("%s,%s,%llu,%d,%d\n", jobs[j].level.c_str(), PolicyName(jobs[j].policy),
                             static_cast<unsigned long long>(jobs[j].seed), results[j]->score, results[j]->stars);
    }
    return text;
}

}  // namespace

int RunAutoplay(const AutoplayOptions& o) {
    // Must come before ContentPath, which would otherwise look for levels.json in the default
    // place.
    if (!o.contentDir.empty()) plat::SetContentDir(o.contentDir);
    const std::string levelsPath = plat::ContentPath("levels.json");
    game::LevelCatalog::LoadResult loaded = game::LevelCatalog::Load(levelsPath);
    if (!loaded.ok()) {
        std::fprintf(stderr, "autoplay: %s\n", loaded.error.c_str());
        return 1;
    }
    std::vector<const game::LevelData*> chosen;
    if (!ChooseLevels(o, loaded.catalog, chosen)) return 2;

    std::vector<LevelPlays> groups;
    std::vector<PlayJob> jobs;
    // Runs parallel to jobs. With 2 levels, 2 policies and 10 plays there are 4 groups and 40
    // jobs, and job 25 belongs to group 2.
    std::vector<size_t> groupOfJob;
    for (const game::LevelData* level : chosen) {
        for (Policy policy : o.policies) {
            groups.push_back({level->levelID, policy, level->star1, level->star2, level->star3, {}});
            for (int i = 0; i < o.plays; ++i) {
                // Counting starts again for each group, so the policies and levels meet the same
                // seeds and can be compared.
                const uint64_t seed = o.seed + static_cast<uint64_t>(i);
                jobs.push_back({level->levelID, seed, policy, o.framesLimit, o.contentDir});
                groupOfJob.push_back(groups.size() - 1);
            }
        }
    }

    // Has to stand before RunInWorkers, so that the workers inherit TMPDIR, and be a named object,
    // so that the folder lasts until the function returns.
    const RunFolder runFolder;
    // The progress line is rewritten in place with \r, which would only clutter a log file.
    const bool showProgress = isatty(STDERR_FILENO);
    std::vector<long> residentInOrder;
    int stopped = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    // Called with each play that comes back. The memory figures are kept in the order of these
    // calls, not by job index, and their number doubles as the progress count.
    PoolOutcome pool = RunInWorkers(jobs, o.jobs, RunPlay, [&](size_t job, const PlayResult& r) {
        residentInOrder.push_back(r.residentKb);
        if (r.outcome != Outcome::Finished) {
            ++stopped;
            std::fprintf(stderr, "%sautoplay: watchdog: %s: %s; replay with: %s\n", showProgress ? "\r" : "",
                         Describe(jobs[job]).c_str(), WhyStopped(r, o.framesLimit).c_str(),
                         ReplayCommand(jobs[job]).c_str());
        }
        if (showProgress) std::fprintf(stderr, "\r%zu of %zu plays", residentInOrder.size(), jobs.size());
    });
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (showProgress) std::fprintf(stderr, "\r");

    for (const WorkerDeath& death : pool.deaths) {
        // Without a job the worker had no play in hand when it ended, so there is nothing to
        // replay.
        if (death.job) {
            std::fprintf(stderr, "autoplay: the worker playing %s %s; replay with: %s\n",
                         Describe(jobs[*death.job]).c_str(), death.how.c_str(),
                         ReplayCommand(jobs[*death.job]).c_str());
        } else {
            std::fprintf(stderr, "autoplay: a worker %s after its last play\n", death.how.c_str());
        }
    }

    double cpuSeconds = 0.0;
    int played = 0, noMoveBoards = 0;
    // Going through the jobs by index puts the plays of each group in seed order, whichever worker
    // was faster.
    for (size_t j = 0; j < jobs.size(); ++j) {
        if (!pool.results[j]) continue;
        const PlayResult& r = *pool.results[j];
        groups[groupOfJob[j]].plays.push_back(r);
        cpuSeconds += r.cpuSeconds;
        // A play that ended stuck adds one board to those that a reshuffle mended.
        noMoveBoards += r.reshuffles + (r.outcome == Outcome::NoMove ? 1 : 0);
        ++played;
    }

    const std::vector<std::string> header = ReportHeader();
    const std::vector<std::vector<std::string>> rows = ReportRows(groups);
    std::printf("%s", AlignedTable(header, rows).c_str());
    // The first rate divides by elapsed time, the second by the plays' summed CPU time: 40 plays
    // in 5 s with 20 s of CPU give 8.0 plays/s, 2.0 per core and 500 ms each. The small floor
    // avoids a division by zero.
    std::printf("%d plays on %d worker%s in %.1f s: %.1f plays/s on all workers, %.1f plays/s per core, %.1f ms "
                "CPU per play\n",
                played, o.jobs, o.jobs == 1 ? "" : "s", wallSeconds, played / std::max(wallSeconds, 1e-9),
                played / std::max(cpuSeconds, 1e-9), played ? 1000.0 * cpuSeconds / played : 0.0);
    std::printf("boards at rest with no move (reshuffled or stuck): %d in %d plays\n", noMoveBoards, played);
    std::printf("%s", MemoryLine(residentInOrder).c_str());

    bool written = true;
    // WriteFile stands before the &&, so each file asked for is still tried after an earlier one
    // failed.
    if (!o.csvPath.empty()) written = WriteFile(o.csvPath, CsvTable(header, rows)) && written;
    if (!o.chartPath.empty()) written = WriteFile(o.chartPath, ScoreChartSvg(groups)) && written;
    if (!o.scoresPath.empty()) written = WriteFile(o.scoresPath, PlayScoresCsv(jobs, pool.results)) && written;
    return stopped == 0 && pool.deaths.empty() && written ? 0 : 1;
}

}  // namespace autoplay
