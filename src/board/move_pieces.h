#pragma once
// The player's drag: press a piece, lean it towards a neighbour, let go to swap the two.
#include <optional>

#include "board/point.h"
#include "platform/scene/single_instance.h"

namespace game {

class Match3;
class NodePiece;

// The one input handler of the board's scene; piece views reach it through Instance().
class MovePieces : public plat::SingleInstance<MovePieces, plat::InstanceLifetime::Scene> {
public:
    static constexpr const char* kClassName = "MovePieces";

    Match3* game = nullptr;
    NodePiece* moving = nullptr;
    std::optional<Point> newIndex;
    plat::Vec2 mouseStart;

    void MovePiece(NodePiece* piece);
    void DropPiece();
    // The press was cancelled: the held piece slides back to its cell, nothing is swapped.
    void LetGo();

protected:
    void OnFirstRun() override;
    void OnFrame() override;
};

}  // namespace game
