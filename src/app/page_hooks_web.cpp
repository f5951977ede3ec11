#include "app/page_hooks.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <optional>
#include <string>

#include "app/app.h"
#include "app/play_input.h"
#include "board/match3.h"
#include "board/move_finder.h"
#include "platform/scene/engine.h"
#include "platform/scene/view_object.h"
#include "platform/render/renderer.h"

namespace app {
namespace {

App* exposed = nullptr;

// A point of the screen (pixels, y up) in the page's CSS pixels (y down), as
// "{"x":..,"y":..}", or "null" when there is none. The text lasts until the next call.
const char* OnPage(const std::optional<plat::Vec2>& at) {
    static std::string answer;
    if (!at || !exposed || !exposed->renderer()) return "null";
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const plat::Renderer& screen = *exposed->renderer();
    const double perPixel = cssWidth / screen.width();
    answer = "{\"x\":" + std::to_string(at->x * perPixel) +
             ",\"y\":" + std::to_string((screen.height() - at->y) * perPixel) + "}";
    return answer.c_str();
}

}  // namespace

void ExposeToPage(App* app) { exposed = app; }

}  // namespace app

extern "C" {

// The middle of the shown view object at `path` ("MainUI/StartButton").
EMSCRIPTEN_KEEPALIVE const char* catnip_view_centre(const char* path) {
    if (!app::exposed) return "null";
    return app::OnPage(app::ViewCentreOnScreen(app::exposed->engine(), path));
}

// The middle of the cell of the shown board that the game's hint would point at first (a swap
// that makes a line), as "{"from":{"x":..,"y":..},"to":{..}}" on the page.
EMSCRIPTEN_KEEPALIVE const char* catnip_hint_swap() {
    static std::string answer;
    if (!app::exposed) return "null";
    const plat::ViewObject* tagged = app::exposed->engine().FindWithTag("Match3");
    const game::Match3* board = tagged ? tagged->GetComponent<game::Match3>() : nullptr;
    if (!board) return "null";
    std::vector<game::Move> scratch;
    const std::optional<game::Move> move = game::HintMove(board->board, scratch);
    if (!move) return "null";
    const std::string to = app::OnPage(app::CellCentreOnScreen(*board, move->to));
    const std::string from = app::OnPage(app::CellCentreOnScreen(*board, move->from));
    if (from == "null" || to == "null") return "null";
    answer = "{\"from\":" + from + ",\"to\":" + to + "}";
    return answer.c_str();
}
}
