#include "board/board_fixture.h"

#include "app/play_input.h"
#include "audio/audio_manager.h"
#include "records/array_layout.h"
#include "board/killed_piece.h"
#include "board/match3.h"
#include "board/move_pieces.h"
#include "board/node_piece.h"
#include "flow/game_manager.h"
#include "records/level_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/engine.h"
#include "platform/scene/view_object.h"

namespace boardtest {

using game::BoardGrid;
using game::Match3;
using game::NodePiece;

namespace {

int KindOf(char c, int x, int y) {
    if (c == '.') return FillerKind(x, y);
    if (c == '#') return -1;
    return c - '0';
}

plat::AudioClipPtr ShortClip(const char* name) {
    const int rate = 8000;
    std::vector<float> samples(static_cast<size_t>(0.5 * rate), 0.1f);
    return plat::AudioClip::FromSamples(name, std::move(samples), 1, rate);
}

}  // namespace

int FillerKind(int x, int y) { return (x + 2 * y) % 5 + 1; }

Rows FillerRows() { return Rows(BoardGrid::kHeight, std::string(BoardGrid::kWidth, '.')); }

Rows With(Rows rows, Point p, char c) {
    rows[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)] = c;
    return rows;
}

Rows With(Rows rows, std::initializer_list<std::pair<Point, char>> cells) {
    for (const auto& [p, c] : cells) rows = With(std::move(rows), p, c);
    return rows;
}

BoardGrid GridFromRows(const Rows& rows) {
    BoardGrid grid;
    for (int y = 0; y < BoardGrid::kHeight; ++y) {
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            grid.node(x, y) = game::Node(KindOf(rows[static_cast<size_t>(y)][static_cast<size_t>(x)], x, y), {x, y});
        }
    }
    return grid;
}

Rows RowsOf(const BoardGrid& grid) {
    Rows rows;
    for (int y = 0; y < BoardGrid::kHeight; ++y) {
        std::string row;
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            int v = grid.getValueAtPoint({x, y});
            row += v < 0 ? '#' : static_cast<char>('0' + v);
        }
        rows.push_back(row);
    }
    return rows;
}

bool HasLineOfThree(const BoardGrid& grid) {
    for (int y = 0; y < BoardGrid::kHeight; ++y) {
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            int v = grid.getValueAtPoint({x, y});
            if (v <= 0) continue;
            if (grid.getValueAtPoint({x + 1, y}) == v && grid.getValueAtPoint({x + 2, y}) == v) return true;
            if (grid.getValueAtPoint({x, y + 1}) == v && grid.getValueAtPoint({x, y + 2}) == v) return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- the level scene

void BoardFixture::SetUp() {
    ASSERT_TRUE(game_.started()) << game_.error();
    game_.Step(2);
    ASSERT_NO_FATAL_FAILURE(StartLevel(FillerRows()));
}

void BoardFixture::StartLevel(const Rows& layoutRows, int turns, int chapter, int level) {
    game::GameManager* manager = game::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->SetLevelStats(
        game::LevelData::Make(chapter, level, turns, 1000, game::ArrayLayout::FromStrings(layoutRows)));
    board_ = nullptr;
    ASSERT_TRUE(game_.engine().LoadScene("Game"));
    game_.Step();  // the scene is built at the end of this frame, the board first runs in the next
    bool started = StepUntil(
        [this] {
            plat::ViewObject* o = game_.engine().FindWithTag("Match3");
            Match3* b = o ? o->GetComponent<Match3>() : nullptr;
            if (!b || b->fills.size() != static_cast<size_t>(BoardGrid::kWidth)) return false;
            board_ = b;
            return true;
        },
        1.0);
    ASSERT_TRUE(started) << "the board did not start";
    ASSERT_NE(game::MovePieces::Instance(), nullptr);
    GiveSourcesClips();
}

void BoardFixture::GiveSourcesClips() {
    game::AudioManager& a = audio();
    for (plat::AudioSource* s : {&a.noMatch, &a.match, &a.matchTier2, &a.explosion}) {
        if (!s->Clip()) s->SetClip(ShortClip("board test sound"));
    }
}

game::MovePieces& BoardFixture::input() { return *game::MovePieces::Instance(); }

game::AudioManager& BoardFixture::audio() { return *game::AudioManager::Instance(); }

// ---------------------------------------------------------------- laying out a board

void BoardFixture::SetBoard(const Rows& rows) {
    Match3& b = board();
    b.reshuffleWhenStuck = false;  // the filler is built to hold no move; the tests choose what moves there are
    ASSERT_EQ(rows.size(), static_cast<size_t>(BoardGrid::kHeight));
    ASSERT_TRUE(b.update.empty() && b.flipped.empty()) << "the board must be at rest";
    // Empty cells first, so that their views are in the dead pool for the new pieces.
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            ASSERT_EQ(rows[static_cast<size_t>(y)].size(), static_cast<size_t>(BoardGrid::kWidth));
            game::Node& node = b.getNodeAtPoint({x, y});
            int kind = KindOf(rows[static_cast<size_t>(y)][static_cast<size_t>(x)], x, y);
            ASSERT_EQ(kind == -1, node.value == -1) << "cell (" << x << ", " << y << ") is blocked only in one of "
                                                    << "the layout and the rows";
            ASSERT_LE(kind, static_cast<int>(b.views.pieces.size()));
            if (kind == 0 && node.getPiece()) {
                node.getPiece()->viewObject().SetActive(false);
                b.dead.push_back(node.getPiece());
                node.SetPiece(nullptr);
            }
        }
    }
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            Point p{x, y};
            game::Node& node = b.getNodeAtPoint(p);
            int kind = KindOf(rows[static_cast<size_t>(y)][static_cast<size_t>(x)], x, y);
            if (kind <= 0) continue;
            NodePiece* piece = node.getPiece();
            if (!piece && !b.dead.empty()) {
                piece = b.dead.front();
                b.dead.erase(b.dead.begin());
            }
            if (!piece) {
                piece = game_.engine().Instantiate(b.views.nodePieceObject, b.views.gameBoard.get()).GetComponent<NodePiece>();
            }
            piece->viewObject().SetActive(true);
            piece->Initialize(kind, p, b.views.pieces[static_cast<size_t>(kind - 1)]);
            piece->bombType = 0;
            piece->hasCoin = false;
            piece->viewObject().rect().SetAnchoredPosition(NodePiece::CellCentre(p));
            node.SetPiece(piece);
        }
    }
}

Rows BoardFixture::BoardRows() const { return RowsOf(board_->board); }

int BoardFixture::ValueAt(Point p) const { return board_->getValueAtPoint(p); }

NodePiece* BoardFixture::PieceAt(Point p) { return board().getNodeAtPoint(p).getPiece(); }

int BoardFixture::PieceViewCount() {
    std::vector<NodePiece*> views;
    board().views.gameBoard->GetComponentsInChildren(views);
    return static_cast<int>(views.size());
}

// ---------------------------------------------------------------- the screen and the pointer

plat::Vec2 BoardFixture::CellOnScreen(Point p) { return *app::CellCentreOnScreen(board(), p); }

void BoardFixture::DragBy(Point from, plat::Vec2 pixels) {
    plat::Vec2 start = CellOnScreen(from);
    game_.Drag(start, start + pixels);
}

void BoardFixture::DragCell(Point from, Point to) { game_.Drag(CellOnScreen(from), CellOnScreen(to)); }

bool BoardFixture::AtRest() const { return board_->IsAtRest(); }

bool BoardFixture::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    for (double waited = 0; waited <= maxSeconds; waited += harness::kFrameSeconds) {
        if (done()) return true;
        game_.Step();
    }
    return done();
}

double BoardFixture::Now() { return game_.engine().time(); }

}  // namespace boardtest
