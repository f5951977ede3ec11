#include "play_record.h"

#include <cstdio>

#include "platform/core/strfmt.h"

namespace autoplay {

std::string EncodeResult(const PlayResult& r) {
    return plat::Format("%d %d %d %d %d %d %d %d %d %d %d %d %d %d %lld %.6f %ld", static_cast<int>(r.outcome),
                        r.score, r.moves, r.turnsLeft, r.bombs[0], r.bombs[1], r.bombs[2], r.bombs[3], r.modeBombs,
                        r.endBonus, r.coins, r.stars, r.longestCombo, r.reshuffles, static_cast<long long>(r.frames),
                        r.cpuSeconds, r.residentKb);
}

std::optional<PlayResult> DecodeResult(const std::string& text) {
    PlayResult r;
    int outcome = 0;
    long long frames = 0;
    int used = 0;
    int fields = std::sscanf(text.c_str(), "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %lld %lf %ld%n", &outcome,
                             &r.score, &r.moves, &r.turnsLeft, &r.bombs[0], &r.bombs[1], &r.bombs[2], &r.bombs[3],
                             &r.modeBombs, &r.endBonus, &r.coins, &r.stars, &r.longestCombo, &r.reshuffles, &frames,
                             &r.cpuSeconds, &r.residentKb, &used);
    if (fields != 17 || static_cast<size_t>(used) != text.size()) return std::nullopt;
    if (outcome < static_cast<int>(Outcome::Finished) || outcome > static_cast<int>(Outcome::NoStart)) {
        return std::nullopt;
    }
    r.outcome = static_cast<Outcome>(outcome);
    r.frames = frames;
    return r;
}

}  // namespace autoplay
