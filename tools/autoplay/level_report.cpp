/*
 * Condenses the plays of each level and policy into one row of text cells and lays the rows out as
 * a table or as CSV. ReportRows takes the numbers from Mean, StarShare and ScorePercentile and
 * rounds them into strings, so both layouts show the same figures. Cells have no names of their
 * own: they match the header by position alone, and a column added in ReportHeader needs its cell
 * at the same place in ReportRows. Groups without plays give zeros instead of a division by zero.
 */
#include "level_report.h"

#include <algorithm>

#include "platform/core/strfmt.h"

namespace autoplay {
namespace {

// `of` is a plain function pointer, so only lambdas without captures can be passed.
double Mean(const std::vector<PlayResult>& plays, double (*of)(const PlayResult&)) {
    if (plays.empty()) return 0.0;
    double sum = 0.0;
    for (const PlayResult& p : plays) sum += of(p);
    return sum / static_cast<double>(plays.size());
}

std::string Fixed(double v, int decimals) { return plat::Format("%.*f", decimals, v); }

}  // namespace

double StarShare(const std::vector<PlayResult>& plays, int stars) {
    if (plays.empty()) return 0.0;
    // Stars count as "at least": a three-star play is also in the shares for one and two. Plays
    // with 0, 1, 3 and 3 stars give 75, 50 and 50 percent.
    auto earned = std::count_if(plays.begin(), plays.end(), [&](const PlayResult& p) { return p.stars >= stars; });
    return 100.0 * static_cast<double>(earned) / static_cast<double>(plays.size());
}

// Takes its own copy because it sorts, so the caller's scores keep their order.
int ScorePercentile(std::vector<int> scores, int k) {
    if (scores.empty()) return 0;
    std::sort(scores.begin(), scores.end());
    // Adding 99 rounds the division up: for k = 10 and 25 scores, (250 + 99) / 100 is 3, the third
    // smallest. For k = 0 the rank is 0 and the clamp lifts it to 1, which gives the minimum; k =
    // 100 gives the maximum.
    size_t rank = (static_cast<size_t>(k) * scores.size() + 99) / 100;  // ceil(k% of n)
    return scores[std::clamp<size_t>(rank, 1, scores.size()) - 1];
}

std::vector<std::string> ReportHeader() {
    std::vector<std::string> header = {"level",     "policy",    "plays",     "score_min", "score_p10",
                                       "score_median", "score_p90", "score_max", "star1_pct", "star2_pct",
                                       "star3_pct", "moves"};
    // One column for each bomb type, between moves and mode_bombs. ReportRows loops over the same
    // names, so both grow together when a type is added.
    for (const char* type : kBombTypeNames) header.push_back(std::string("bombs_") + type);
    for (const char* name : {"mode_bombs", "end_bonus_pct", "coins", "longest_combo", "frames", "cpu_ms",
                             "no_move_boards", "stopped"}) {
        header.push_back(name);
    }
    return header;
}

std::vector<std::vector<std::string>> ReportRows(const std::vector<LevelPlays>& levels) {
    std::vector<std::vector<std::string>> rows;
    for (const LevelPlays& level : levels) {
        const std::vector<PlayResult>& plays = level.plays;
        std::vector<int> scores;
        // These three are not means: the longest combo is the best of all the plays, the other two
        // are totals over them.
        int longestCombo = 0, noMoveBoards = 0, stopped = 0;
        for (const PlayResult& p : plays) {
            scores.push_back(p.score);
            longestCombo = std::max(longestCombo, p.longestCombo);
            noMoveBoards += p.reshuffles + (p.outcome == Outcome::NoMove ? 1 : 0);
            stopped += p.outcome == Outcome::Finished ? 0 : 1;
        }
        std::vector<std::string> row = {level.level,
                                        PolicyName(level.policy),
                                        std::to_string(plays.size()),
                                        std::to_string(ScorePercentile(scores, 0)),
                                        std::to_string(ScorePercentile(scores, 10)),
                                        std::to_string(ScorePercentile(scores, 50)),
                                        std::to_string(ScorePercentile(scores, 90)),
                                        std::to_string(ScorePercentile(scores, 100)),
                                        Fixed(StarShare(plays, 1), 0),
                                        Fixed(StarShare(plays, 2), 0),
                                        Fixed(StarShare(plays, 3), 0),
                                        Fixed(Mean(plays, [](const PlayResult& p) { return double(p.moves); }), 1)};
        for (size_t t = 0; t < kBombTypeNames.size(); ++t) {
            // Summed here and not with Mean, because a lambda using t would need a capture.
            double sum = 0.0;
            for (const PlayResult& p : plays) sum += p.bombs[t];
            row.push_back(Fixed(plays.empty() ? 0.0 : sum / static_cast<double>(plays.size()), 2));
        }
        row.push_back(Fixed(Mean(plays, [](const PlayResult& p) { return double(p.modeBombs); }), 2));
        // The share is worked out per play and then averaged, so plays weigh the same whatever
        // their score. Scores of 100 and 300 with bonuses of 50 and 0 give 25.0, not the 12.5 of
        // the totals. A score of 0 counts as no share.
        row.push_back(Fixed(Mean(plays, [](const PlayResult& p) { return p.score > 0 ? 100.0 * p.endBonus / p.score : 0.0; }), 1));
        row.push_back(Fixed(Mean(plays, [](const PlayResult& p) { return double(p.coins); }), 2));
        row.push_back(std::to_string(longestCombo));
        row.push_back(Fixed(Mean(plays, [](const PlayResult& p) { return double(p.frames); }), 0));
        row.push_back(Fixed(Mean(plays, [](const PlayResult& p) { return p.cpuSeconds * 1000.0; }), 1));
        row.push_back(std::to_string(noMoveBoards));
        row.push_back(std::to_string(stopped));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string AlignedTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths(header.size());
    for (size_t c = 0; c < header.size(); ++c) {
        widths[c] = header[c].size();
        // Rows are read by the header's index without a check, so each row needs at least as many
        // cells as the header.
        for (const auto& row : rows) widths[c] = std::max(widths[c], row[c].size());
    }
    auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (size_t c = 0; c < cells.size(); ++c) {
            // Cannot go below zero, since widths already holds the longest cell of the column,
            // header included.
            std::string pad(widths[c] - cells[c].size(), ' ');
            // Names to the left, numbers to the right.
            text += c < 2 ? cells[c] + pad : pad + cells[c];
            text += c + 1 < cells.size() ? "  " : "\n";
        }
        return text;
    };
    std::string text = line(header);
    for (const auto& row : rows) text += line(row);
    return text;
}

// Cells are joined as they are, without quoting, so none may hold a comma or a line break.
std::string CsvTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
    auto line = [](const std::vector<std::string>& cells) {
        std::string text;
        for (size_t c = 0; c < cells.size(); ++c) text += cells[c] + (c + 1 < cells.size() ? "," : "\n");
        return text;
    };
    std::string text = line(header);
    for (const auto& row : rows) text += line(row);
    return text;
}

}  // namespace autoplay
