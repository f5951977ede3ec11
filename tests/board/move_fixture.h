#pragma once
// The board fixture with the steps of a whole move: a tap that settles a ready-made line, the
// kinds the next refills bring, the wait until the move's score is in, and the explosion
// effects on the board.
#include <string>
#include <vector>

#include "board/board_fixture.h"

namespace plat {
class ViewObject;
}

namespace boardtest {

class MoveFixture : public BoardFixture {
protected:
    using BoardFixture::BoardFixture;
    // Presses a piece and lets go at once: it goes home, arrives and is settled in that frame.
    void Tap(Point cell);
    // Seeds the board's generator so that the next new pieces, in the order the gravity pass
    // spawns them (columns left to right, rows bottom up), are of these kinds.
    void RefillWith(const std::vector<int>& kinds);
    // Steps until the board is at rest and no combo step or combo check is left; false when
    // that takes longer than `maxSeconds`.
    bool FinishMove(double maxSeconds = 10.0);
    // The explosion effects standing under the board's killed layer.
    std::vector<plat::ViewObject*> Effects();
    // The pictures of the effects standing on a cell's centre, in the order they were made.
    std::vector<std::string> EffectPicturesAt(Point cell);
};

}  // namespace boardtest
