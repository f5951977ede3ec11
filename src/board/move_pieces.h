#pragma once
// The player's drag: press a piece, lean it towards a neighbour, let go to swap the two.
#include <optional>

#include "board/point.h"
#include "platform/scene/component.h"

namespace game {

class Match3;
class NodePiece;

class MovePieces : public plat::Component {
public:
    static MovePieces* instance;

    Match3* game = nullptr;
    NodePiece* moving = nullptr;
    std::optional<Point> newIndex;
    plat::Vec2 mouseStart;

    void MovePiece(NodePiece* piece);
    void DropPiece();

protected:
    void OnCreated() override { instance = this; }
    void OnFirstRun() override;
    void OnFrame() override;
    void OnDestroyed() override;
};

}  // namespace game
