/*
 * Assembles the level scene: music on its own root, and a canvas with the background, top bar,
 * star meters, board, message pictures and buttons. The Match3 component is the centre of it: the
 * scene creates the views, then fills the board's settings from the content and its view slots
 * with pointers, handles, sprites and templates. Order matters in two ways, as later children are
 * drawn over earlier ones, and a view must exist before its address or handle is passed on. The
 * heads-up display shares the heart and coin views with the board.
 */
#include "scenes/game_scene.h"

#include "audio/audio_manager.h"
#include "board/match3.h"
#include "board/move_pieces.h"
#include "board/score_text.h"
#include "board/stuck_hint.h"
#include "records/game_content.h"
#include "flow/game_manager.h"
#include "platform/audio/clip_library.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/kit.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "scenes/board_templates.h"
#include "scenes/level_views.h"
#include "story/first_level_tutorial.h"
#include "ui/heads_up_display.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;
using plat::kit::kTop;

// Negative because it is measured downwards from the top of the canvas. The board and its
// reference points both use it, so they move together.
constexpr float kBoardTop = -410.0f;
constexpr float kButtonRow = -322.0f;  // exit, star meter and restart between the top bar and the board

// Picks the background, so it must return a chapter that has one.
int ChapterOfSelectedLevel() {
    GameManager* manager = GameManager::Instance();
    int n = manager ? manager->levelNumber : 0;
    int chapter = n / 10;  // 23 is chapter 2, 101 chapter 10
    // Anything outside 1 to 10 falls back to chapter 1: no manager or level number 7 gives 0, and
    // 115 gives 11.
    return chapter >= 1 && chapter <= 10 ? chapter : 1;
}

struct TopBar {
    plat::TextLabel* score = nullptr;
    plat::TextLabel* best = nullptr;
    plat::TextLabel* turns = nullptr;
    plat::TextLabel* coins = nullptr;
    plat::TextLabel* heartsTimer = nullptr;
    std::vector<ViewObject*> hearts;
};

// Returns null if the path or the label is missing, and that null is passed on to the board and
// the display.
plat::TextLabel* LabelAt(ViewObject& root, const char* path) {
    ViewObject* o = root.Find(path);
    return o ? o->GetComponent<plat::TextLabel>() : nullptr;
}

TopBar AddTopBar(ViewObject& ui) {
    ViewObject& panel = ui.AddChild("TopBar");
    // Must come before the lookups below, which search the views it creates.
    BuildTopBar(panel);
    TopBar bar;
    bar.score = LabelAt(panel, top_bar::kScore);
    bar.best = LabelAt(panel, top_bar::kBest);
    bar.turns = LabelAt(panel, top_bar::kTurns);
    bar.coins = LabelAt(panel, top_bar::kCoins);
    bar.heartsTimer = LabelAt(panel, top_bar::kHeartsTimer);
    // Unlike the labels, this path is not checked and has to exist. The pointers are borrowed; the
    // top bar keeps owning the hearts, in child order.
    for (auto& heart : panel.Find(top_bar::kHearts)->children()) bar.hearts.push_back(heart.get());
    return bar;
}

plat::Slider& AddStarMeter(ViewObject& ui, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset,
                           bool vertical) {
    ViewObject& meter = ui.AddChild(name);
    meter.rect().Place(anchor, anchor, size, offset);
    BuildStarMeter(meter, vertical);
    // Relies on BuildStarMeter having put a Slider on the meter's own view rather than on a child.
    return *meter.GetComponent<plat::Slider>();
}

// The board's frame, the area of falling decorations and explosions and, drawn over it so that
// what is cleared never hides what is live, the area its pieces stand in (clipped, so new pieces
// appear from its top edge), both in the same board units.
void BuildBoard(Match3& board) {
    ViewObject& root = board.viewObject();
    BuildBoardFrame(root);
    for (const char* name : {"KilledBoard", "GameBoard"}) {
        ViewObject& area = root.AddChild(name);
        // The size is in board units and the scale below brings it to canvas units, so pieces can
        // be placed in 512 by 768 whatever kBoardScale is. The scaled area matches the size given
        // to the board object in BuildGameScene.
        area.rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {512, 768}, {0, 0});
        area.rect().SetLocalScale({kBoardScale, kBoardScale});
        if (std::string(name) == "GameBoard") {
            // Masked here alone, so falling decorations may leave the board's area.
            area.AddComponent<plat::RectMask>();
            board.views.gameBoard = plat::Handle<ViewObject>(&area);
        } else {
            board.views.killedBoard = plat::Handle<ViewObject>(&area);
        }
    }
}

}  // namespace

void BuildGameScene() {
    plat::Engine& engine = plat::Engine::Get();
    engine.CreateRoot("Music").AddComponent<Music>(plat::LoadClip("musicLevel"));

    ViewObject& ui = engine.CreateRoot("MainUI");
    ui.SetTag("MainUI");
    ui.AddComponent<plat::Canvas>();
    // First child of the canvas, so everything added later is drawn in front of it.
    ViewObject& background = kit::Filling(ui, "Background");
    kit::Picture(background, plat::Sprite("background" + std::to_string(ChapterOfSelectedLevel())));

    TopBar bar = AddTopBar(ui);

    // The horizontal meter's centre is on the row of the exit and restart plates.
    plat::Slider& horizontal = AddStarMeter(ui, "HorizontalStarSlider", kTop, {720, 60}, {0, kButtonRow + 30}, false);
    plat::Slider& vertical = AddStarMeter(ui, "VerticalStarSlider", {1.0f, 0.5f}, {60, 700}, {-40, -120}, true);

    ViewObject& boardObject = kit::Placed(ui, "Board", kTop, {512 * kBoardScale, 768 * kBoardScale});
    // With the pivot at the top centre, the position set next is that of the board's top edge, 410
    // below the top of the canvas.
    boardObject.rect().SetPivot({0.5f, 1.0f});
    boardObject.rect().SetAnchoredPosition({0, kBoardTop});
    boardObject.SetTag("Match3");
    Match3& board = boardObject.AddComponent<Match3>();
    boardObject.AddComponent<MovePieces>();
    boardObject.AddComponent<StuckHint>();
    boardObject.AddComponent<FirstLevelTutorial>();
    BuildBoard(board);

    const BoardSettings& settings = Content().board;
    // Kinds count from 1 but the lists from 0, so kind 3 is at index 2. The five lists grow
    // together and must stay the same length for one index to fit them all.
    for (int kind = 1; kind <= settings.pieceKinds; ++kind) {
        std::string k = std::to_string(kind);
        board.views.pieces.emplace_back("piece" + k);
        board.views.rBombs.emplace_back("bombRadius" + k);
        board.views.hBombs.emplace_back("bombHorizontal" + k);
        board.views.vBombs.emplace_back("bombVertical" + k);
        board.views.hvBombs.emplace_back("bombCross" + k);
    }
    // These are templates, not views: nothing is created from them until the board asks for it.
    board.views.nodePieceObject = PieceTemplate();
    board.views.killedPiece = KilledPieceTemplate(settings.killedPieceSpeed, settings.killedPieceGravity);
    board.views.blockPrefab = BlockTemplates();
    board.views.explosionObject = ExplosionTemplates(settings.pieceKinds);
    board.gravityCoolDown = settings.gravityCoolDown;
    board.shakeDuration = settings.shakeDuration;
    board.shakeMagnitude = settings.shakeMagnitude;
    board.dampingSpeed = settings.dampingSpeed;
    board.pieceValue = settings.pieceValue;
    board.coinPieceRate = settings.coinPieceRate;
    board.coinPieceCount = settings.coinPieceCount;
    board.views.scoreText = bar.score;
    board.views.highscoreText = bar.best;
    board.views.turnsText = bar.turns;
    board.views.topCoins = bar.coins;
    board.views.topHeartsTimer = bar.heartsTimer;
    board.views.topHearts = bar.hearts;
    // Gets the same hearts, timer and coins as the board, so a change by either one shows in the
    // same views.
    HeadsUpDisplay& display = ui.AddComponent<HeadsUpDisplay>();
    display.hearts = bar.hearts;
    display.heartsTimer = bar.heartsTimer;
    display.coins = bar.coins;
    board.views.horizontalStarSlider = &horizontal;
    board.views.verticalStarSlider = &vertical;
    // Step n shows entry n - 1 (step 1 shows nothing, steps past 10 keep the last): entry k is
    // "(k + 1)x", and entry 0, never shown, repeats "2x".
    board.views.comboSprites.emplace_back("combo2x");
    // Runs from "combo2x" for k = 1 to "combo10x" for k = 9, which makes ten entries with the one
    // above.
    for (int k = 1; k < 10; ++k) board.views.comboSprites.emplace_back("combo" + std::to_string(k + 1) + "x");
    for (const char* s : {"specialSweet", "specialPurrfect", "specialClawsome", "specialMeowgical", "specialCatastrophic"}) {
        board.views.specialSprites.emplace_back(s);
    }

    // Reference points that choose the star meter: the top bar's lower edge, the board's top and
    // right edges, the screen's right edge.
    auto reference = [&](const char* name, Vec2 anchor, Vec2 offset) {
        // A tiny view with no picture, used for its position alone.
        ViewObject& point = kit::Placed(ui, name, anchor, {1, 1}, offset);
        return plat::Handle<ViewObject>(&point);
    };
    board.views.topBarPosition = reference("TopBarPosition", kTop, {0, -260});
    board.views.gameBoardTopPosition = reference("GameBoardTopPosition", kTop, {0, kBoardTop});
    // 256 is half the board's width of 512, so from the top centre this reaches its right edge.
    board.views.gameBoardRightPosition = reference("GameBoardRightPosition", kTop, {256 * kBoardScale, kBoardTop});
    // Anchored to the right side, so it follows the width of the canvas while the board's points
    // stay around the middle. The distance between them tells how much room there is beside the
    // board.
    board.views.screenEdgePosition = reference("ScreenEdgePosition", {1.0f, 0.5f}, {0, 0});

    // Combo pictures, the combo message and the dancing kitten wait hidden until the board uses them.
    for (const char* name : {"ComboMessage", "ComboText", "SpecialText"}) {
        // Compared as a std::string, since == on two char pointers would compare addresses instead
        // of letters.
        bool special = std::string(name) == "SpecialText";
        ViewObject& o = kit::Placed(ui, name, {0.5f, special ? 0.62f : 0.5f}, special ? Vec2{600, 200} : Vec2{300, 160});
        kit::Picture(o, plat::Sprite{}).SetPreserveAspect(true);
        // The message itself goes without a ScoreText; the other two pictures each get one.
        if (std::string(name) != "ComboMessage") o.AddComponent<ScoreText>();
        o.SetActive(false);
        // Made after the view is hidden, which does not matter: the handle refers to the view,
        // active or not.
        plat::Handle<ViewObject> handle(&o);
        if (std::string(name) == "ComboMessage") board.views.ComboMessage = handle;
        if (std::string(name) == "ComboText") board.views.comboTextObject = handle;
        if (std::string(name) == "SpecialText") board.views.specialTextObject = handle;
    }
    // The kitten dances on a stage over the middle of the board.
    ViewObject& stage = kit::Placed(ui, "KittenStage", kTop, {600, 800}, {0, kBoardTop - 300});
    BuildKittenStage(stage);
    // BuildKittenStage has to run first, because it creates the child looked up here.
    board.views.dancingKitten = plat::Handle<ViewObject>(stage.Find("DancingKitten"));

    // Added last, so the buttons are drawn over the views before them.
    BuildExitButton(ui);
    BuildRestartButton(ui);
}

}  // namespace game
