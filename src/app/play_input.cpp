/*
 * Finds where objects and board cells lie on the screen, and turns a player's actions into engine
 * input. Taps and drags become single pointer steps in a queue that FeedFrame empties one per
 * call, while keys, text and pauses bypass that queue.
 */
#include "app/play_input.h"

#include "board/match3.h"
#include "board/node_piece.h"
#include "platform/scene/engine.h"
#include "platform/scene/view_object.h"

namespace app {

std::optional<plat::Vec2> ViewCentreOnScreen(const plat::Engine& engine, const std::string& path) {
    const plat::ViewObject* o = engine.FindByPath(path);
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    return o->rect().LocalToWorld().Apply(o->rect().localRect().Center());
}

std::optional<plat::Vec2> CellCentreOnScreen(const plat::Engine& engine, game::Point cell) {
    const plat::ViewObject* tagged = engine.FindWithTag("Match3");
    const game::Match3* board = tagged ? tagged->GetComponent<game::Match3>() : nullptr;
    if (!board) return std::nullopt;
    return CellCentreOnScreen(*board, cell);
}

std::optional<plat::Vec2> CellCentreOnScreen(const game::Match3& board, game::Point cell) {
    const plat::ViewObject* area = board.views.gameBoard.get();
    if (!area || !area->activeInHierarchy()) return std::nullopt;
    // Cell centres are given from the board area's top-left corner.
    plat::Rect r = area->rect().localRect();
    // With y up, the top edge is r.y + r.height: a rect at y -300 with height 600 has its top at
    // 300.
    plat::Vec2 topLeft{r.x, r.y + r.height};
    return area->rect().LocalToWorld().Apply(topLeft + game::NodePiece::CellCentre(cell));
}

bool PlayInput::Tap(const std::string& path) {
    // The position is fixed now, not when the press is fed, so an object that moves in between may
    // be missed.
    std::optional<plat::Vec2> at = ViewCentreOnScreen(engine_, path);
    if (!at) return false;
    Press(*at);
    Release(*at);
    return true;
}

bool PlayInput::DragCell(game::Point from, game::Point to) {
    std::optional<plat::Vec2> start = CellCentreOnScreen(engine_, from);
    std::optional<plat::Vec2> end = CellCentreOnScreen(engine_, to);
    // Both ends are found before anything is queued, so a failure never leaves half a gesture.
    if (!start || !end) return false;
    Drag(*start, *end);
    return true;
}

void PlayInput::Drag(plat::Vec2 from, plat::Vec2 to, int moves) {
    Press(from);
    // Starting at 1 skips a move on the press point and puts the last move exactly on `to`. Six
    // moves go 1/6, 2/6 up to 6/6; the cast prevents integer division.
    for (int i = 1; i <= moves; ++i) MoveTo(plat::Vec2::Lerp(from, to, static_cast<float>(i) / moves));
    Release(to);
}

void PlayInput::Key(int32_t keycode) { engine_.input().PushKeyDown(keycode); }

void PlayInput::Type(const std::string& text) { engine_.input().PushText(text); }

void PlayInput::PauseApp() { engine_.PostAppPause(true); }

void PlayInput::ResumeApp() { engine_.PostAppPause(false); }

void PlayInput::FeedFrame() {
    if (steps_.empty()) return;
    engine_.input().PushPointer(steps_.front().action, steps_.front().position);
    steps_.pop_front();
}

}  // namespace app
