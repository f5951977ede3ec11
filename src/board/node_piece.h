#pragma once
// The view of one piece on the board: its kind, its cell, where it is moving to, its bomb and
// coin state, and its picture. Piece views are reused through the board's dead pool.
#include <string>

#include "board/point.h"
#include "platform/scene/component.h"
#include "platform/scene/pointer_handler.h"
#include "platform/ui/image.h"

namespace game {

class NodePiece : public plat::Component, public plat::PointerHandler {
public:
    int value = 0;
    Point index;
    plat::Vec2 pos;
    plat::RectTransform* rect = nullptr;
    bool updating = false;
    bool isPreparedBomb = false;
    bool isBomb = false;
    int bombType = 0;
    bool hasCoin = false;
    plat::ViewTemplate coinPrefab;
    plat::Handle<plat::ViewObject> coin;
    plat::Image* img = nullptr;

    void Initialize(int v, Point p, const plat::Sprite& piece);
    void ResetPosition();
    void SetIndex(Point p);
    void UpdateName();

    // One step of movement towards `pos`: true while still moving, false on arrival.
    bool UpdatePiece();
    // One smoothing step of the anchored position towards `move`.
    void MovePositionTo(plat::Vec2 move);
    // Adds move x frame time x 8 to the anchored position.
    void MovePosition(plat::Vec2 move);

    // Bombs: shows the bomb picture and pulses; the type is stored when the bomb is finished.
    void InitializeBomb(const plat::Sprite& bombSprite, int type);
    void FinishBomb(int type);

    // Coins.
    void InitializeCoin();
    void DestroyCoin();

    void OnPointerDown(const plat::PointerEvent&) override;
    void OnPointerUp(const plat::PointerEvent&) override;
    void OnPointerCancel(const plat::PointerEvent&) override;

    // The centre of a cell in board units: (32 + 64x, -32 - 64y).
    static plat::Vec2 CellCentre(Point p);
};

}  // namespace game
