#include "board/move_pieces.h"

#include <cmath>

#include "board/match3.h"
#include "board/node_piece.h"
#include "platform/scene/engine.h"

namespace game {
namespace {

// How far the pointer must move before the held piece picks a neighbour, in canvas units, so
// that it is the same share of a cell at every window size: 32 pixels at the reference size.
constexpr float kDragThreshold = 32.0f;

}  // namespace

void MovePieces::OnFirstRun() { game = GetComponent<Match3>(); }

void MovePieces::MovePiece(NodePiece* piece) {
    if (moving || !game || !game->IsInteractionPossible() || game->turns <= 0) return;
    moving = piece;
    newIndex.reset();
    mouseStart = plat::Engine::Get().input().pointerPosition();
}

void MovePieces::OnFrame() {
    if (!moving) return;
    // The held piece was cleared meanwhile: its view is hidden and gets no release, so let go of it
    // here; otherwise no later press would be accepted for the rest of the level.
    if (!moving->viewObject().activeInHierarchy()) {
        moving = nullptr;
        return;
    }
    const plat::Input& input = plat::Engine::Get().input();
    if (!input.pointerDown()) {  // a release that reached no piece
        DropPiece();
        return;
    }
    plat::Vec2 delta = input.pointerPosition() - mouseStart;
    newIndex = moving->index;
    Point step{0, 0};
    if (delta.Length() > kDragThreshold * plat::Engine::Get().canvasScale()) {
        float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
        if (ax > ay) {
            step = delta.x > 0 ? Point{1, 0} : Point{-1, 0};
        } else if (ax < ay) {
            step = delta.y > 0 ? Point{0, -1} : Point{0, 1};  // up the screen is the row above
        }
    }
    newIndex->add(step);
    plat::Vec2 target = NodePiece::CellCentre(moving->index);
    if (!newIndex->Equals(moving->index)) target += plat::Vec2(16.0f * step.x, -16.0f * step.y);
    moving->MovePositionTo(target);
}

void MovePieces::DropPiece() {
    if (!moving) return;
    if (!newIndex || newIndex->Equals(moving->index)) {
        LetGo();
        return;
    }
    game->FlipPieces(moving->index, *newIndex, true);
    game->ScorePendingMove();
    game->soundCount = 0;
    game->comboCount = 0;
    game->piecesCount = 0;
    game->explosionCount = 0;
    moving = nullptr;
}

void MovePieces::LetGo() {
    if (!moving) return;
    moving->ResetPosition();
    game->update.push_back(moving);
    moving = nullptr;
}

}  // namespace game
