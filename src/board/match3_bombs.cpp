// The board's bombs as the player sees them: the bomb picture a long line leaves, the explosion
// of a cell, the chain of blast waves, the shake, and the idle swing of a random piece. Which
// cells a blast reaches is worked out over the grid in blasts.cpp.
#include "board/match3.h"
#include "board/node_piece.h"
#include "board/node_piece_animator.h"
#include "platform/scene/engine.h"
#include "platform/ui/animator.h"

namespace game {

// Adds the piece to dict and gives it its bomb look. A cell without a piece adds nothing.
void Match3::PrepareBomb(Point p, NewBombMap& dict) {
    int type = ChooseBombType(board, p);
    NodePiece* piece = getNodeAtPoint(p).getPiece();
    if (!piece) return;
    dict.Add(piece, type);
    const std::vector<plat::Sprite>* pictures[] = {&views.rBombs, &views.hBombs, &views.vBombs, &views.hvBombs};
    // Types run from 1 to 4 in the order of the list above. A piece of value 3 with type 2 takes
    // hBombs[2]; a kind without a picture gets an empty sprite but still becomes a bomb.
    const std::vector<plat::Sprite>& forType = *pictures[type - 1];
    size_t kind = static_cast<size_t>(piece->value - 1);
    piece->InitializeBomb(kind < forType.size() ? forType[kind] : plat::Sprite{}, type);
}

plat::Routine Match3::Detonate(Point p, int explosionColor) {
    Node& node = getNodeAtPoint(p);
    NodePiece* piece = node.getPiece();
    // A prepared bomb outlives the blast that made it: only the effect plays over its cell. Any
    // other piece is hidden, listed in dead and taken off its node, which leaves the cell free for
    // the refill.
    if (piece && !piece->isPreparedBomb) {
        piece->viewObject().SetActive(false);
        dead.push_back(piece);
        node.SetPiece(nullptr);
    }
    plat::Handle<plat::ViewObject> effect;
    // A colour outside the list, such as -1, plays no effect; the wait below is then zero seconds.
    if (explosionColor >= 0 && static_cast<size_t>(explosionColor) < views.explosionObject.size()) {
        plat::ViewObject& made = plat::Engine::Get().Instantiate(
            views.explosionObject[static_cast<size_t>(explosionColor)], views.killedBoard.get());
        made.rect().SetAnchoredPosition(getPositionFromPoint(p));
        effect = plat::Handle<plat::ViewObject>(&made);
    }
    auto* animator = effect ? effect->GetComponentInChildren<plat::Animator>() : nullptr;
    co_await plat::WaitForSeconds(animator ? animator->CurrentClipLength() : 0.0f);
    // Checked again because the effect may have gone during the wait.
    if (effect) plat::Engine::Get().Destroy(effect.get());
}

void Match3::ExplodePieces(const BlastMap& explodingPoints, PointList& alreadyExploded) {
    // The waves returned here feed the move's points through explosionCount, while the callback
    // counts the cells in piecesCount.
    explosionCount += ExplodeWaves(board, explodingPoints, alreadyExploded, [this](Point cell, int colour) {
        piecesCount += 1;  // empty cells and prepared bombs count too
        NodePiece* piece = getNodeAtPoint(cell).getPiece();
        // The coin is paid before Detonate runs, since that takes the piece off its node.
        if (piece && piece->hasCoin) {
            CollectCoin();
            piece->DestroyCoin();
        }
        StartRoutine(Detonate(cell, colour));
    });
}

// Each offset is measured from the resting place and not from the last position, so the board does
// not drift, and shakes that overlap end at the same spot. The time left shrinks by frame time
// times dampingSpeed: a duration of 0.5 at a damping of 2 lasts about 0.25 seconds.
plat::Routine Match3::ShakeScreen() {
    float d = shakeDuration;
    plat::Vec2 initial{boardInitialPosition.x, boardInitialPosition.y};
    plat::RectTransform* shaken = views.boardTransform;
    while (d > 0.0f) {
        plat::Vec3 offset = plat::Random::InsideUnitSphere();
        if (shaken) shaken->SetLocalPosition(initial + plat::Vec2(offset.x, offset.y) * shakeMagnitude);
        d -= plat::Engine::Get().deltaTime() * dampingSpeed;
        co_await plat::WaitForEndOfFrame();
    }
    if (shaken) shaken->SetLocalPosition(initial);
}

void Match3::RandomPieceSwing() {
    int x = plat::Random::Range(0, width);
    int y = plat::Random::Range(0, height);
    // A blocked or empty cell means no swing this time; no second cell is drawn.
    if (getValueAtPoint({x, y}) <= 0) return;
    if (NodePiece* piece = getNodeAtPoint({x, y}).getPiece()) {
        if (auto* animator = piece->viewObject().GetComponentInChildren<NodePieceAnimator>()) animator->StartSwing();
    }
}

}  // namespace game
