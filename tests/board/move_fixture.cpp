/*
 * Drives a whole move on a running board and reads the effects it leaves. RefillWith has to come
 * before the move, because it replaces the board's generator and an earlier draw would use up part
 * of the sequence it found. Tap then starts the move and FinishMove steps frames until it is over.
 */
#include "board/move_fixture.h"

#include <algorithm>
#include <memory>

#include "board/generation.h"
#include "board/match3.h"
#include "board/move_pieces.h"
#include "board/node_piece.h"
#include "platform/core/random.h"
#include "platform/scene/view_object.h"
#include "platform/ui/image.h"

namespace boardtest {

void MoveFixture::Tap(Point cell) {
    game().Press(CellOnScreen(cell));
    ASSERT_EQ(input().moving, PieceAt(cell)) << "the press on (" << cell.x << ", " << cell.y << ") is taken";
    game().Release(CellOnScreen(cell));
}

void MoveFixture::RefillWith(const std::vector<int>& kinds) {
    const int count = static_cast<int>(board().views.pieces.size());
    constexpr uint64_t kTries = 10'000'000;
    for (uint64_t seed = 1; seed < kTries; ++seed) {
        plat::Rng probe(seed);
        // A seed fits when its first draws give the wanted kinds in order; the board then gets a
        // new generator with that seed, not the used probe. With 5 equally likely kinds, three
        // pieces take about 125 seeds.
        if (std::all_of(kinds.begin(), kinds.end(), [&](int k) { return game::DrawKind(probe, count) == k; })) {
            board().random = std::make_unique<plat::Rng>(seed);
            return;
        }
    }
    FAIL() << "no seed draws the refill asked for";
}

bool MoveFixture::FinishMove(double maxSeconds) {
    game::Match3& b = board();
    return StepUntil([&] { return AtRest() && !b.comboCountOnCooldown && !b.comboActive; }, maxSeconds);
}

std::vector<plat::ViewObject*> MoveFixture::Effects() {
    std::vector<plat::ViewObject*> effects;
    for (const auto& child : board().views.killedBoard->children()) {
        // An effect marked for destruction can still be among the children, so it is left out.
        if (child->name() == "Explosion" && !child->isDestroyPending()) effects.push_back(child.get());
    }
    return effects;
}

std::vector<std::string> MoveFixture::EffectPicturesAt(Point cell) {
    std::vector<std::string> pictures;
    for (plat::ViewObject* effect : Effects()) {
        if (effect->rect().anchoredPosition() != game::NodePiece::CellCentre(cell)) continue;
        auto* image = effect->GetComponent<plat::Image>();
        pictures.push_back(image ? image->sprite().name : "");
    }
    return pictures;
}

}  // namespace boardtest
