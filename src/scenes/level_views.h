#pragma once
// The views of the level scene around the board: the top bar, the star meters, the exit and
// restart buttons and the board's frame. Each builds into the root it is given; the paths below
// are what the scene reads back once they are built.
#include <string>
#include <vector>

#include "platform/scene/view_object.h"
#include "platform/ui/text_label.h"

namespace game {

// The board's cells (64 units each) are drawn this much larger on the canvas.
constexpr float kBoardScale = 1.82f;

namespace top_bar {
constexpr const char* kScore = "Score";
constexpr const char* kBest = "Best";
constexpr const char* kTurns = "Turns/Label";
constexpr const char* kHearts = "Hearts";  // Heart0 .. Heart4
constexpr const char* kHeartsTimer = "HeartsTimer";
constexpr const char* kCoins = "Coins/Label";
constexpr int kHeartCount = 5;
constexpr float kBarWidth = 1080.0f;
constexpr float kBarHeight = 260.0f;
// The bar's two bands (from its top edge, as drawn in its picture) and its three columns: score,
// turns, best above; hearts, the heart timer, coins below, each under the column above it.
constexpr float kUpperBand = 74.0f;
constexpr float kLowerBand = 168.0f;
constexpr float kLeftColumn = 200.0f;
constexpr float kMiddleColumn = 540.0f;
constexpr float kRightColumn = 880.0f;
}  // namespace top_bar

// A child centred at (x, y) measured from the parent's top-left corner, y downwards.
plat::ViewObject& At(plat::ViewObject& parent, const std::string& name, plat::Vec2 centre, plat::Vec2 size);

// Hangs from the top edge of the canvas, 1080 x 260.
void BuildTopBar(plat::ViewObject& bar);
// The bar's lower band, which every scene's bar shares: the hearts, their countdown and the coins.
struct HeartsAndCoins {
    std::vector<plat::ViewObject*> hearts;
    plat::TextLabel* heartsTimer = nullptr;
    plat::TextLabel* coins = nullptr;
};
HeartsAndCoins BuildHeartsAndCoins(plat::ViewObject& bar);
// A track, its "Fill" and the stars "Star1" .. "Star3" where their thresholds fall; a Slider on
// the root drives the fill. Hidden until the board picks a meter.
void BuildStarMeter(plat::ViewObject& meter, bool vertical);
// The frame stretched 20 units around the root: a dark, nearly opaque panel under the pieces.
void BuildBoardFrame(plat::ViewObject& root);
// Square plates at the top corners, between the top bar and the board.
void BuildExitButton(plat::ViewObject& root);
void BuildRestartButton(plat::ViewObject& root);
// The dancing kitten, hidden, on the stage it dances anywhere on (the root): "DancingKitten",
// whose "Picture" its animator poses.
void BuildKittenStage(plat::ViewObject& stage);

}  // namespace game
