// The hint for a stuck player: when it comes, what it shows, when it stays away, and that a
// still board wakes the loop only for its nudges.
#include "board/stuck_hint.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/board_fixture.h"
#include "board/match3.h"
#include "board/move_pieces.h"
#include "board/node_piece.h"
#include "platform/scene/engine.h"
#include "platform/scene/view_object.h"

namespace {

using boardtest::BoardFixture;
using boardtest::FillerRows;
using boardtest::Rows;
using boardtest::With;
using game::Move;
using game::NodePiece;
using game::Point;
using game::StuckHint;
using plat::Vec2;

// One move only: the 2 at (5, 9) swapped left lines up five.
const Rows kOneMove = With(FillerRows(), {{{2, 9}, '2'}, {{3, 9}, '2'}, {{5, 9}, '2'}, {{4, 10}, '2'}});
const Move kHinted{{4, 9}, {5, 9}};

class Hint : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetBoard(kOneMove));
        ASSERT_TRUE(Settle());
        // The board's idle swing of a random piece would blur what the hint does with the loop.
        board().CancelInvokes();
    }
    const StuckHint& hint() { return *board().viewObject().GetComponent<StuckHint>(); }
    // How far a piece stands from its cell's centre, in board units.
    Vec2 Lean(Point cell) { return PieceAt(cell)->viewObject().rect().anchoredPosition() - NodePiece::CellCentre(cell); }
    // Steps 1/60 s frames for the time, noting whether a hint was shown at any frame.
    bool HintShownWithin(double seconds) {
        bool shown = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
            game().Step();
            shown |= hint().hint().has_value();
        }
        return shown;
    }
};

// ---------------------------------------------------------------- when it comes and when not

struct HintCase {
    const char* name;
    std::function<void(Hint&)> meanwhile;  // done at the start, or five seconds in
    double seconds;                       // how long the board is then watched
    bool shown;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class HintRules : public Hint, public ::testing::WithParamInterface<HintCase> {
public:
    void TouchAfterFiveSeconds() {
        game().StepSeconds(5.0);
        game().Press(CellOnScreen({0, 0}));
        game().Release(CellOnScreen({0, 0}));
    }
    void Hold() { game().Press(CellOnScreen({0, 0})); }
    game::Match3& Board() { return board(); }
};

TEST_P(HintRules, DecideWhetherAStillBoardShowsAMove) {
    const HintCase& c = GetParam();
    c.meanwhile(*this);
    EXPECT_EQ(HintShownWithin(c.seconds), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Board, HintRules,
    ::testing::Values(
        HintCase{"StillForTenSeconds", [](Hint&) {}, StuckHint::kStillSeconds + 0.1, true},
        HintCase{"StillForNineAndAHalfSeconds", [](Hint&) {}, StuckHint::kStillSeconds - 0.5, false},
        HintCase{"TouchedFiveSecondsIn", [](Hint& h) { static_cast<HintRules&>(h).TouchAfterFiveSeconds(); },
                 StuckHint::kStillSeconds - 0.5, false},
        // The tapped piece goes home and arms a gravity pass: the board is still again 0.2 s later.
        HintCase{"TouchedFiveSecondsInThenStillForTen",
                 [](Hint& h) { static_cast<HintRules&>(h).TouchAfterFiveSeconds(); }, StuckHint::kStillSeconds + 0.5,
                 true},
        HintCase{"APieceHeld", [](Hint& h) { static_cast<HintRules&>(h).Hold(); }, 20.0, false},
        HintCase{"TurnsSpent", [](Hint& h) { static_cast<HintRules&>(h).Board().turns = 0; }, 20.0, false},
        HintCase{"CatDonationMode",
                 [](Hint& h) { static_cast<HintRules&>(h).Board().catDonationModeActive = true; }, 20.0, false},
        HintCase{"PausedByAPopUp", [](Hint&) { plat::Engine::Get().SetTimeScale(0.0f); }, 20.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- what it shows

TEST_F(Hint, NudgesTheTwoPiecesTowardsEachOtherEveryFewSecondsUntilTheNextTouch) {
    ASSERT_TRUE(StepUntil([&] { return hint().hint().has_value(); }, StuckHint::kStillSeconds + 0.1));
    EXPECT_EQ(*hint().hint(), kHinted) << "the only move";
    float most = 0.0f;
    auto watchNudge = [&] {
        most = 0.0f;
        for (int frame = 0; frame < 40; ++frame) {
            game().Step();
            Vec2 from = Lean(kHinted.from), to = Lean(kHinted.to);
            EXPECT_EQ(from.y, 0.0f);
            EXPECT_EQ(to.x, -from.x) << "towards each other";
            most = std::max(most, from.x);
        }
    };
    watchNudge();
    EXPECT_NEAR(most, StuckHint::kLean, 0.5f) << "(4, 9) leans right towards (5, 9)";
    EXPECT_EQ(Lean(kHinted.from), Vec2(0, 0)) << "and comes back";
    EXPECT_EQ(Lean(kHinted.to), Vec2(0, 0));
    game().StepSeconds(StuckHint::kRepeatSeconds - 0.05 - 40.0 / 60.0 + StuckHint::kNudgeSeconds);
    EXPECT_EQ(Lean(kHinted.from), Vec2(0, 0)) << "still between nudges";
    watchNudge();
    EXPECT_GT(most, StuckHint::kLean / 2) << "the next nudge";

    game().StepSeconds(StuckHint::kRepeatSeconds - 40.0 / 60.0 + StuckHint::kNudgeSeconds + 0.2);
    ASSERT_GT(Lean(kHinted.from).x, 0.0f) << "mid-nudge";
    game().Press(CellOnScreen({0, 0}));
    game().Release(CellOnScreen({0, 0}));
    EXPECT_FALSE(hint().hint().has_value()) << "the touch ends it";
    EXPECT_EQ(Lean(kHinted.from), Vec2(0, 0));
    EXPECT_EQ(Lean(kHinted.to), Vec2(0, 0));
    EXPECT_FALSE(HintShownWithin(StuckHint::kStillSeconds - 0.5));
}

// ---------------------------------------------------------------- the loop

// Frames are counted, not timed: the loop runs as the desktop does, sleeping until the next due
// time whenever a frame changes nothing.
TEST_F(Hint, AStillBoardWakesTheLoopOnlyForItsNudges) {
    const int beforeTheHint = game().RunLikeHost(StuckHint::kStillSeconds - 0.2);
    EXPECT_LE(beforeTheHint, 4);  // one of them the video service's first answer
    // Two nudges and the wait after each; a nudge lasts about 36 frames.
    const int twoNudges = game().RunLikeHost(0.2 + 2 * (StuckHint::kNudgeSeconds + StuckHint::kRepeatSeconds) - 0.1);
    EXPECT_GE(twoNudges, 2 * 30);
    EXPECT_LE(twoNudges, 2 * (40 + 3));
}

}  // namespace
