#pragma once
// What the level scene hands the board to show itself with: pictures, view templates, the areas
// pieces and effects live in, the top bar's labels, the combo pictures, the two star meters and
// the reference points that choose between them. The board only reads these; the few it finds
// for itself when it starts are kept here too, beside what they were found from.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace game {

class ScoreText;

struct BoardViews {
    // Pictures, entry kind - 1: plain pieces and the four bomb looks.
    std::vector<plat::Sprite> pieces;
    std::vector<plat::Sprite> rBombs;
    std::vector<plat::Sprite> hBombs;
    std::vector<plat::Sprite> vBombs;
    std::vector<plat::Sprite> hvBombs;

    // Piece and block views stand in gameBoard; falling decorations and explosions fly in
    // killedBoard, which has the same board units.
    plat::Handle<plat::ViewObject> gameBoard;
    plat::Handle<plat::ViewObject> killedBoard;
    plat::RectTransform* boardTransform = nullptr;  // gameBoard's, moved by the shake

    // The level's top bar.
    plat::TextLabel* scoreText = nullptr;
    plat::TextLabel* highscoreText = nullptr;
    plat::TextLabel* turnsText = nullptr;
    std::vector<plat::ViewObject*> topHearts;
    plat::TextLabel* topCoins = nullptr;
    plat::TextLabel* topHeartsTimer = nullptr;

    // Templates: a piece, a falling decoration, an explosion per kind, the four block looks.
    plat::ViewTemplate nodePieceObject;
    plat::ViewTemplate killedPiece;
    std::vector<plat::ViewTemplate> explosionObject;
    std::vector<plat::ViewTemplate> blockPrefab;

    // Combo pictures and the dancing kitten, hidden until used.
    plat::Handle<plat::ViewObject> ComboMessage;
    std::vector<plat::Sprite> comboSprites;
    plat::Handle<plat::ViewObject> comboTextObject;
    ScoreText* comboTextScript = nullptr;
    std::vector<plat::Sprite> specialSprites;
    plat::Handle<plat::ViewObject> specialTextObject;
    ScoreText* specialTextScript = nullptr;
    plat::Handle<plat::ViewObject> dancingKitten;
    plat::AudioClipPtr levelMusic;

    // The star meter in use (one of the two, or none) and its three stars.
    plat::Slider* starSlider = nullptr;
    plat::Handle<plat::ViewObject> sliderStar1;
    plat::Handle<plat::ViewObject> sliderStar2;
    plat::Handle<plat::ViewObject> sliderStar3;
    plat::Slider* horizontalStarSlider = nullptr;
    plat::Slider* verticalStarSlider = nullptr;
    plat::Handle<plat::ViewObject> topBarPosition;
    plat::Handle<plat::ViewObject> gameBoardTopPosition;
    plat::Handle<plat::ViewObject> gameBoardRightPosition;
    plat::Handle<plat::ViewObject> screenEdgePosition;
};

}  // namespace game
