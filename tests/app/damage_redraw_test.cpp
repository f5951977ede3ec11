// Drawing only what changed gives, frame by frame, the very pixels of drawing everything.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "app/play_input.h"
#include "board/match3.h"
#include "board/move_finder.h"
#include "harness/game_harness.h"
#include "platform/render/renderer.h"

namespace {

struct Surface {
    SDL_Surface* pixels;
    ~Surface() { SDL_FreeSurface(pixels); }
};

// Pixels that differ between two frames of the same size.
int DifferentPixels(const SDL_Surface* a, const SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
        const auto* rowB = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
        for (int x = 0; x < a->w; ++x) count += rowA[x] != rowB[x];
    }
    return count;
}

game::Match3* BoardOf(harness::GameHarness& game) {
    plat::ViewObject* o = game.engine().FindWithTag("Match3");
    game::Match3* board = o ? o->GetComponent<game::Match3>() : nullptr;
    return board && board->fills.size() == static_cast<size_t>(game::BoardGrid::kWidth) ? board : nullptr;
}

std::vector<int> Kinds(const game::BoardGrid& grid) {
    std::vector<int> kinds;
    for (int y = 0; y < game::BoardGrid::kHeight; ++y) {
        for (int x = 0; x < game::BoardGrid::kWidth; ++x) kinds.push_back(grid.getValueAtPoint({x, y}));
    }
    return kinds;
}

plat::Vec2 CellOnScreen(const game::Match3& board, game::Point p) { return *app::CellCentreOnScreen(board, p); }

TEST(DamageRedraw, EveryFrameOfMovesAndCascadesMatchesTheWholeFrame) {
    harness::HarnessConfig config;
    config.level = "1-1";
    config.seed = 7;
    harness::GameHarness game(config);
    ASSERT_TRUE(game.started()) << game.error();
    plat::Renderer& renderer = *game.app().renderer();

    int frames = 0, changedFrames = 0, partialFrames = 0;
    // The game's frames run without drawing; each is then drawn from the last checked one by its
    // damage, and the same frame is drawn again whole.
    game.engine().SetRenderer(nullptr);
    auto checkFrame = [&] {
        game.engine().SetRenderer(&renderer);
        game.engine().Redraw(false);
        const std::vector<SDL_Rect> damage = renderer.lastDamage();
        Surface byDamage{renderer.ReadPixels()};
        renderer.RepaintLastFrame();
        Surface whole{renderer.ReadPixels()};
        ASSERT_EQ(DifferentPixels(byDamage.pixels, whole.pixels), 0) << "frame " << frames;
        ++frames;
        const bool partial = !damage.empty() && (damage.size() > 1 || damage[0].w * damage[0].h <
                                                                        renderer.width() * renderer.height());
        partialFrames += partial;
        changedFrames += !damage.empty();
        game.engine().SetRenderer(nullptr);

    };
    game::Match3* board = nullptr;
    for (int i = 0; i < 120 && !(board = BoardOf(game)); ++i) game.Step();
    ASSERT_NE(board, nullptr) << "the board did not start";

    std::vector<game::Move> moves;
    for (int move = 0; move < 3; ++move) {
        for (int i = 0; i < 60; ++i) {  // the pieces at rest, swinging now and then
            game.Step();
            checkFrame();
            if (HasFatalFailure()) return;
        }
        game::FindMoves(board->board, moves);
        ASSERT_FALSE(moves.empty());
        const game::Move m = moves[moves.size() / 2];
        const std::vector<int> before = Kinds(board->board);
        game.Press(CellOnScreen(*board, m.from));
        checkFrame();
        game.MoveTo(CellOnScreen(*board, m.to));
        checkFrame();
        game.Release(CellOnScreen(*board, m.to));
        for (int i = 0; i < 120; ++i) {  // the swap, the lines clearing, the fall and the refill
            game.Step();
            checkFrame();
            if (HasFatalFailure()) return;
        }
        EXPECT_NE(Kinds(board->board), before) << "move " << move << " was not played";
    }
    // Most frames that change anything change only part of the screen: the comparison did look at damage.
    EXPECT_GT(partialFrames, changedFrames / 2);
    game.engine().SetRenderer(&renderer);
}

}  // namespace

// A window uncovered right after it was resized: the last frame's textures went with the old
// target, so there is nothing to repaint until the next frame draws the whole screen.
TEST(DamageRedraw, AnUncoveredWindowAfterAResizeRepaintsNothingStale) {
    harness::HarnessConfig config;
    config.level = "1-1";
    config.seed = 7;
    harness::GameHarness game(config);
    ASSERT_TRUE(game.started()) << game.error();
    for (int i = 0; i < 30; ++i) game.Step();
    plat::Renderer& renderer = *game.app().renderer();
    game.engine().Redraw(false);
    renderer.Resize(renderer.width() + 8, renderer.height() + 8);
    SDL_ClearError();
    renderer.RepaintLastFrame();
    EXPECT_STREQ(SDL_GetError(), "");
    game.engine().Redraw(false);
    EXPECT_EQ(renderer.lastDamage().size(), 1u) << "the frame after a resize draws the whole screen";
}
