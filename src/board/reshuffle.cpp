#include "board/reshuffle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "board/directions.h"
#include "board/match3.h"
#include "board/matching.h"
#include "board/move_finder.h"
#include "board/node_piece.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"

namespace game {
namespace {

constexpr int kPermutationTries = 200;
constexpr int kKindChangeTries = 50;
constexpr int kCells = BoardGrid::kWidth * BoardGrid::kHeight;

bool HoldsPiece(const BoardGrid& grid, Point p) { return grid.getValueAtPoint(p) > 0; }

bool IsBomb(const Node& node) { return node.piece && node.piece->isBomb; }

// What a shuffle moves from cell to cell: the kind together with the piece view showing it.
struct Content {
    int value = 0;
    NodePiece* piece = nullptr;
};

// The cells holding pieces, in the board's slot order, and what they hold.
struct OpenCells {
    std::array<Point, kCells> cells;
    std::array<Content, kCells> contents;
    int count = 0;

    explicit OpenCells(const BoardGrid& grid) {
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            for (int y = 0; y < BoardGrid::kHeight; ++y) {
                const Node& node = grid.getNodeAtPoint({x, y});
                if (node.value <= 0) continue;
                cells[static_cast<size_t>(count)] = {x, y};
                contents[static_cast<size_t>(count)] = {node.value, node.piece};
                ++count;
            }
        }
    }

    void Shuffle(plat::Rng& random) {
        for (int i = count - 1; i > 0; --i) {
            std::swap(contents[static_cast<size_t>(i)], contents[static_cast<size_t>(random.Range(0, i + 1))]);
        }
    }

    void WriteTo(BoardGrid& grid) const {
        for (int i = 0; i < count; ++i) {
            Node& node = grid.getNodeAtPoint(cells[static_cast<size_t>(i)]);
            node.value = contents[static_cast<size_t>(i)].value;
            node.piece = contents[static_cast<size_t>(i)].piece;
        }
    }
};

// Room for one move: three cells of a line, one of them the target, and the source beside the
// target (outside the line) whose piece, swapped in, completes the line.
struct MoveRoom {
    std::array<Point, 3> line;
    int target = 0;
    Point source;
};

// Every room for a move among the cells holding pieces; stops at the first when `first` is set.
std::vector<MoveRoom> RoomsForMoves(const BoardGrid& grid, bool first) {
    std::vector<MoveRoom> rooms;
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            for (Point along : {Point::right(), Point::up()}) {
                MoveRoom room;
                room.line = {Point{x, y}, Point::add({x, y}, along), Point::add({x, y}, Point::mult(along, 2))};
                if (!std::all_of(room.line.begin(), room.line.end(), [&](Point p) { return HoldsPiece(grid, p); })) {
                    continue;
                }
                for (room.target = 0; room.target < 3; ++room.target) {
                    for (Point d : kDirections) {
                        room.source = Point::add(room.line[static_cast<size_t>(room.target)], d);
                        bool inLine = std::find(room.line.begin(), room.line.end(), room.source) != room.line.end();
                        if (inLine || !HoldsPiece(grid, room.source)) continue;
                        rooms.push_back(room);
                        if (first) return rooms;
                    }
                }
            }
        }
    }
    return rooms;
}

std::vector<int> KindsOnBoard(const OpenCells& open) {
    std::vector<int> kinds;
    for (int i = 0; i < open.count; ++i) {
        int v = open.contents[static_cast<size_t>(i)].value;
        if (std::find(kinds.begin(), kinds.end(), v) == kinds.end()) kinds.push_back(v);
    }
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

int DrawFrom(const std::vector<int>& kinds, plat::Rng& random, int except) {
    std::vector<int> left;
    for (int k : kinds) {
        if (k != except) left.push_back(k);
    }
    return left.empty() ? 0 : left[static_cast<size_t>(random.Range(0, static_cast<int>(left.size())))];
}

// Gives the room's line (but the target) and its source one kind, and the target another; bombs
// keep their kinds, so a room whose bombs disagree is refused.
bool PlantMove(BoardGrid& grid, const MoveRoom& room, const std::vector<int>& kinds, plat::Rng& random) {
    std::vector<Point> same = {room.source};
    for (int i = 0; i < 3; ++i) {
        if (i != room.target) same.push_back(room.line[static_cast<size_t>(i)]);
    }
    int kind = 0;
    for (Point p : same) {
        if (!IsBomb(grid.getNodeAtPoint(p))) continue;
        if (kind != 0 && kind != grid.getValueAtPoint(p)) return false;
        kind = grid.getValueAtPoint(p);
    }
    if (kind == 0) kind = DrawFrom(kinds, random, 0);
    Node& target = grid.getNodeAtPoint(room.line[static_cast<size_t>(room.target)]);
    if (target.value == kind) {
        if (IsBomb(target)) return false;
        target.value = DrawFrom(kinds, random, kind);
        if (target.value == 0) return false;
    }
    for (Point p : same) grid.getNodeAtPoint(p).value = kind;
    return true;
}

// Gives each piece on a line that is no bomb and not part of the room a kind that puts it on
// none, pass after pass, until no line is left or a pass mends nothing.
void BreakLines(BoardGrid& grid, const MoveRoom& room, const std::vector<int>& kinds, plat::Rng& random) {
    auto inRoom = [&room](Point p) {
        return p == room.source || std::find(room.line.begin(), room.line.end(), p) != room.line.end();
    };
    for (bool changed = true; changed && HasReadyMadeLine(grid);) {
        changed = false;
        for (int x = 0; x < BoardGrid::kWidth; ++x) {
            for (int y = 0; y < BoardGrid::kHeight; ++y) {
                Point p{x, y};
                Node& node = grid.getNodeAtPoint(p);
                if (node.value <= 0 || IsBomb(node) || inRoom(p) || IsConnected(grid, p, false).empty()) continue;
                const int was = node.value;
                std::vector<int> order = kinds;
                for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) {
                    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.Range(0, i + 1))]);
                }
                for (int k : order) {
                    node.value = k;
                    if (IsConnected(grid, p, false).empty()) break;
                }
                if (!IsConnected(grid, p, false).empty()) node.value = was;
                changed = changed || node.value != was;
            }
        }
    }
}

bool Playable(const BoardGrid& grid) { return !HasReadyMadeLine(grid) && HasMove(grid); }

// The last board that could not be mended and the frame it was seen in: a stuck board stays so
// from frame to frame, and saying so once is enough.
struct UnmendedBoard {
    const Match3* board = nullptr;
    uint64_t frame = 0;
};
UnmendedBoard lastUnmended;

void ReportUnmended(const Match3& board) {
    const uint64_t frame = plat::Engine::Get().frameCount();
    const bool stillTheSame = lastUnmended.board == &board && frame - lastUnmended.frame <= 1;
    lastUnmended = {&board, frame};
    if (!stillTheSame) plat::Log::Write("Board reshuffle gave up: no arrangement of the open cells holds a move");
}

}  // namespace

bool CanHoldMove(const BoardGrid& grid) { return !RoomsForMoves(grid, true).empty(); }

bool ShuffleValues(BoardGrid& grid, plat::Rng& random) {
    if (!CanHoldMove(grid)) return false;
    const BoardGrid before = grid;
    OpenCells open(grid);
    for (int i = 0; i < kPermutationTries; ++i) {
        open.Shuffle(random);
        open.WriteTo(grid);
        if (Playable(grid)) return true;
    }
    // The pieces cannot be arranged into a move: a few change their kinds. Each try shuffles
    // afresh, as where the bombs stand decides which rooms can take a move.
    const std::vector<MoveRoom> rooms = RoomsForMoves(grid, false);
    const std::vector<int> kinds = KindsOnBoard(open);
    for (int i = 0; i < kKindChangeTries; ++i) {
        open.Shuffle(random);
        open.WriteTo(grid);
        const MoveRoom& room = rooms[static_cast<size_t>(random.Range(0, static_cast<int>(rooms.size())))];
        if (!PlantMove(grid, room, kinds, random)) continue;
        BreakLines(grid, room, kinds, random);
        if (Playable(grid)) return true;
    }
    grid = before;
    return false;
}

bool ReshuffleIfStuck(Match3& board) {
    if (!board.IsAtRest() || board.turns <= 0 || !board.random) return false;
    if (HasMove(board.board)) return false;
    if (!ShuffleValues(board.board, *board.random)) {
        ReportUnmended(board);
        return false;
    }
    for (int x = 0; x < BoardGrid::kWidth; ++x) {
        for (int y = 0; y < BoardGrid::kHeight; ++y) {
            Node& node = board.getNodeAtPoint({x, y});
            NodePiece* piece = node.piece;
            if (node.value <= 0 || !piece) continue;
            const bool moved = !(piece->index == node.index);
            const bool changedKind = piece->value != node.value;
            if (changedKind) {
                piece->Initialize(node.value, node.index, board.views.pieces[static_cast<size_t>(node.value - 1)]);
            }
            node.SetPiece(piece);
            if (moved || changedKind) board.update.push_back(piece);
        }
    }
    plat::Log::Write("Board reshuffled: no move was left");
    return true;
}

}  // namespace game
