/*
 * Ties a piece's view to its cell. Giving a node a piece writes the cell into the piece and sets a
 * target position; the view itself moves only when UpdatePiece, called each frame for queued
 * pieces, eases it there. Views are reused, so Initialize clears the coin and bomb flags of the
 * previous piece. Pointer events are passed on to MovePieces, which decides about the swap.
 */
#include "board/node_piece.h"

#include "board/board_grid.h"
#include "board/move_pieces.h"
#include "board/node_piece_animator.h"
#include "platform/scene/engine.h"

namespace game {

// The value is copied, so the piece's own value must be set beforehand. Null empties the cell
// without changing the piece that stood there.
void Node::SetPiece(NodePiece* p) {
    piece = p;
    value = p ? p->value : 0;
    if (!p) return;
    p->index = index;
    p->ResetPosition();
    p->UpdateName();
}

// Rows count downwards while y grows upwards: cell (2, 3) is at (160, -224), and row -1 lies at y
// = 32, just above the board.
plat::Vec2 NodePiece::CellCentre(Point p) {
    return {32.0f + 64.0f * static_cast<float>(p.x), -32.0f - 64.0f * static_cast<float>(p.y)};
}

void NodePiece::Initialize(int v, Point p, const plat::Sprite& piece) {
    // A view back from the dead pool starts as a new piece, without the coin of its last one.
    if (hasCoin) DestroyCoin();
    img = viewObject().GetComponentInChildren<plat::Image>();
    rect = &viewObject().rect();
    isPreparedBomb = false;
    isBomb = false;
    value = v;
    index = p;
    ResetPosition();
    UpdateName();
    if (img) img->SetSprite(piece);
}

// Changes the target, not the view's place, so the piece still has to be in `update` to slide
// there.
void NodePiece::ResetPosition() {
    pos = CellCentre(index);
    viewObject().rect().SetRotation(0.0f);
}

void NodePiece::SetIndex(Point p) {
    index = p;
    ResetPosition();
    UpdateName();
}

void NodePiece::UpdateName() {
    viewObject().SetName("Node [" + std::to_string(index.x) + ", " + std::to_string(index.y) + "]");
}

bool NodePiece::UpdatePiece() {
    plat::RectTransform& r = viewObject().rect();
    // Easing alone only creeps closer, so the last unit is snapped.
    if (plat::Vec2::Distance(r.anchoredPosition(), pos) > 1.0f) {
        MovePositionTo(pos);
        updating = true;
        return true;
    }
    r.SetAnchoredPosition(pos);
    updating = false;
    return false;
}

void NodePiece::MovePositionTo(plat::Vec2 move) {
    plat::RectTransform& r = viewObject().rect();
    // The share of the remaining distance covered this frame: 0.8 after 0.1 s. The clamp stops
    // frames over 0.125 s from overshooting.
    float f = plat::Clamp01(plat::Engine::Get().deltaTime() * 8.0f);
    plat::Vec2 at = r.anchoredPosition();
    r.SetAnchoredPosition(at + (move - at) * f);
}

void NodePiece::MovePosition(plat::Vec2 move) {
    plat::RectTransform& r = viewObject().rect();
    r.SetAnchoredPosition(r.anchoredPosition() + move * (plat::Engine::Get().deltaTime() * 8.0f));
}

void NodePiece::InitializeBomb(const plat::Sprite& bombSprite, int) {
    if (img) img->SetSprite(bombSprite);
    if (auto* animator = viewObject().GetComponentInChildren<NodePieceAnimator>()) animator->StartPulsating();
    isPreparedBomb = true;
}

void NodePiece::FinishBomb(int type) {
    bombType = type;
    isPreparedBomb = false;
    isBomb = true;
}

// A repeated call keeps the coin already there.
void NodePiece::InitializeCoin() {
    hasCoin = true;
    // A child of the piece's view, so it moves and hides with the piece.
    if (!coin) coin = plat::Handle<plat::ViewObject>(&plat::Engine::Get().Instantiate(coinPrefab, &viewObject()));
}

void NodePiece::DestroyCoin() {
    if (coin) plat::Engine::Get().Destroy(coin.get());
    coin = nullptr;
    hasCoin = false;
}

void NodePiece::OnPointerDown(const plat::PointerEvent&) {
    // A piece still sliding to its cell cannot be picked up.
    if (updating) return;
    if (MovePieces* input = MovePieces::Instance()) input->MovePiece(this);
}

void NodePiece::OnPointerUp(const plat::PointerEvent&) {
    if (MovePieces* input = MovePieces::Instance()) input->DropPiece();
}

void NodePiece::OnPointerCancel(const plat::PointerEvent&) {
    if (MovePieces* input = MovePieces::Instance()) input->LetGo();
}

}  // namespace game
