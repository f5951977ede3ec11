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
#include "platform/ui/rect_mask.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "scenes/board_templates.h"
#include "scenes/ui_builders.h"

namespace game {
namespace {

using plat::Color;
using plat::Vec2;
using plat::ViewObject;

constexpr Vec2 kTop{0.5f, 1.0f};
constexpr float kBoardScale = 1.82f;  // 8 x 12 cells of 64 units fill the canvas below the top bar
constexpr float kBoardTop = -410.0f;
constexpr float kButtonRow = -322.0f;  // exit, star meter and restart between the top bar and the board
const Color kInk = Color::Hex(0x4a2f1f);
const Color kLight = Color::Hex(0xfffaf0);
const Color kUnlitStar{0.35f, 0.32f, 0.4f, 0.75f};  // lighting a star makes it opaque white

int ChapterOfSelectedLevel() {
    GameManager* manager = GameManager::Instance();
    int n = manager ? manager->levelNumber : 0;
    int chapter = n / 10;  // 23 is chapter 2, 101 chapter 10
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

TopBar BuildTopBar(ViewObject& ui) {
    TopBar bar;
    ViewObject& panel = ui::Placed(ui, "TopBar", kTop, {1080, 260});
    ui::Picture(panel, "topBar", true);

    ViewObject& score = ui::Placed(panel, "Score", {0.17f, 0.62f}, {300, 140});
    bar.score = &ui::Label(score, "SCORE\n0", 44, kInk);
    ViewObject& best = ui::Placed(panel, "Best", {0.83f, 0.62f}, {300, 140});
    bar.best = &ui::Label(best, "BEST\n0", 44, kInk);

    ViewObject& turns = ui::Placed(panel, "Turns", {0.5f, 0.55f}, {220, 220});
    ViewObject& turnsIcon = ui::Placed(turns, "Icon", {0.5f, 1.0f}, {70, 70}, {0, -35});
    ui::Picture(turnsIcon, "iconTurns").SetPreserveAspect(true);
    ViewObject& turnsLabel = ui::Placed(turns, "Label", {0.5f, 0.0f}, {220, 100}, {0, 60});
    bar.turns = &ui::Label(turnsLabel, "0", 76, kInk);

    ViewObject& hearts = ui::Placed(panel, "Hearts", {0.28f, 0.17f}, {300, 56});
    for (int i = 0; i < 5; ++i) {
        ViewObject& heart = ui::Placed(hearts, "Heart" + std::to_string(i), {0.1f + 0.2f * i, 0.5f}, {52, 52});
        ui::Picture(heart, "iconHeart").SetPreserveAspect(true);
        bar.hearts.push_back(&heart);
    }
    ViewObject& timer = ui::Placed(panel, "HeartsTimer", {0.5f, 0.17f}, {140, 56});
    bar.heartsTimer = &ui::Label(timer, "", 34, kInk);

    ViewObject& coins = ui::Placed(panel, "Coins", {0.74f, 0.17f}, {200, 56});
    ViewObject& coinIcon = ui::Placed(coins, "Icon", {0.0f, 0.5f}, {52, 52}, {26, 0});
    ui::Picture(coinIcon, "iconCoin").SetPreserveAspect(true);
    ViewObject& coinLabel = ui::Placed(coins, "Label", {0.6f, 0.5f}, {140, 56});
    bar.coins = &ui::Label(coinLabel, "0", 40, kInk, plat::TextAnchor::MiddleLeft);
    return bar;
}

// A star meter: a track, its fill and three stars along it; hidden until the board picks it.
plat::Slider& BuildStarMeter(ViewObject& ui, const std::string& name, Vec2 anchor, Vec2 size, bool vertical,
                             ViewObject* stars[3]) {
    ViewObject& meter = ui::Placed(ui, name, anchor, size);
    ui::Picture(meter, vertical ? "starMeterVertical" : "starMeterHorizontal");
    ViewObject& fill = meter.AddChild("Fill");
    fill.rect().SetAnchors({0, 0}, {vertical ? 1.0f : 0.0f, vertical ? 0.0f : 1.0f});
    fill.rect().SetSizeDelta({0, 0});
    fill.rect().SetPivot({0, 0});
    ui::Picture(fill, vertical ? "starMeterFillVertical" : "starMeterFillHorizontal");
    plat::Slider& slider = meter.AddComponent<plat::Slider>();
    slider.SetFillRect(&fill);
    slider.SetInteractable(false);
    // The stars sit where their thresholds fall on the meter: three fifths, four fifths, the end.
    const float along[3] = {0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        Vec2 at = vertical ? Vec2{0.5f, along[i]} : Vec2{along[i], 0.5f};
        ViewObject& star = ui::Placed(meter, "Star" + std::to_string(i + 1), at, {96, 96});
        ui::Picture(star, "starLit").SetColor(kUnlitStar);
        stars[i] = &star;
    }
    meter.SetActive(false);
    return slider;
}

// The board's frame, the area of falling decorations and explosions and, drawn over it so that
// what is cleared never hides what is live, the area its pieces stand in (clipped, so new pieces
// appear from its top edge), both in the same board units.
void BuildBoard(Match3& board) {
    ViewObject& root = board.viewObject();
    ViewObject& frame = root.AddChild("BoardFrame");
    frame.rect().Stretch();
    frame.rect().SetSizeDelta({40, 40});
    plat::Image& frameImage = ui::Picture(frame, "boardFrame");
    frameImage.SetType(plat::Image::Type::Sliced);
    frameImage.SetBorders(32, 32, 32, 32);

    for (const char* name : {"KilledBoard", "GameBoard"}) {
        ViewObject& area = root.AddChild(name);
        area.rect().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {512, 768}, {0, 0});
        area.rect().SetLocalScale({kBoardScale, kBoardScale});
        if (std::string(name) == "GameBoard") {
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
    ViewObject& background = ui::Filling(ui, "Background");
    ui::Picture(background, plat::Sprite("background" + std::to_string(ChapterOfSelectedLevel())));

    TopBar bar = BuildTopBar(ui);

    ViewObject* horizontalStars[3];
    ViewObject* verticalStars[3];
    plat::Slider& horizontal = BuildStarMeter(ui, "HorizontalStarSlider", kTop, {760, 60}, false, horizontalStars);
    horizontal.rect().SetAnchoredPosition({0, kButtonRow});
    plat::Slider& vertical = BuildStarMeter(ui, "VerticalStarSlider", {1.0f, 0.5f}, {60, 700}, true, verticalStars);
    vertical.rect().SetAnchoredPosition({-40, -120});

    ViewObject& boardObject = ui::Placed(ui, "Board", kTop, {512 * kBoardScale, 768 * kBoardScale});
    boardObject.rect().SetPivot({0.5f, 1.0f});
    boardObject.rect().SetAnchoredPosition({0, kBoardTop});
    boardObject.SetTag("Match3");
    Match3& board = boardObject.AddComponent<Match3>();
    boardObject.AddComponent<MovePieces>();
    boardObject.AddComponent<StuckHint>();
    BuildBoard(board);

    const BoardSettings& settings = Content().board;
    for (int kind = 1; kind <= settings.pieceKinds; ++kind) {
        std::string k = std::to_string(kind);
        board.views.pieces.emplace_back("piece" + k);
        board.views.rBombs.emplace_back("bombRadius" + k);
        board.views.hBombs.emplace_back("bombHorizontal" + k);
        board.views.vBombs.emplace_back("bombVertical" + k);
        board.views.hvBombs.emplace_back("bombCross" + k);
    }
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
    board.views.horizontalStarSlider = &horizontal;
    board.views.verticalStarSlider = &vertical;
    // Step n shows entry n - 1 (step 1 shows nothing, steps past 10 keep the last): entry k is
    // "(k + 1)x", and entry 0, never shown, repeats "2x".
    board.views.comboSprites.emplace_back("combo2x");
    for (int k = 1; k < 10; ++k) board.views.comboSprites.emplace_back("combo" + std::to_string(k + 1) + "x");
    for (const char* s : {"specialSweet", "specialPurrfect", "specialClawsome", "specialMeowgical", "specialCatastrophic"}) {
        board.views.specialSprites.emplace_back(s);
    }

    // Reference points that choose the star meter: the top bar's lower edge, the board's top and
    // right edges, the screen's right edge.
    auto reference = [&](const char* name, Vec2 anchor, Vec2 offset) {
        ViewObject& point = ui::Placed(ui, name, anchor, {1, 1}, offset);
        return plat::Handle<ViewObject>(&point);
    };
    board.views.topBarPosition = reference("TopBarPosition", kTop, {0, -260});
    board.views.gameBoardTopPosition = reference("GameBoardTopPosition", kTop, {0, kBoardTop});
    board.views.gameBoardRightPosition = reference("GameBoardRightPosition", kTop, {256 * kBoardScale, kBoardTop});
    board.views.screenEdgePosition = reference("ScreenEdgePosition", {1.0f, 0.5f}, {0, 0});

    // Combo pictures, the combo message and the dancing kitten wait hidden until the board uses them.
    for (const char* name : {"ComboMessage", "ComboText", "SpecialText"}) {
        bool special = std::string(name) == "SpecialText";
        ViewObject& o = ui::Placed(ui, name, {0.5f, special ? 0.62f : 0.5f}, special ? Vec2{600, 200} : Vec2{300, 160});
        ui::Picture(o, plat::Sprite{}).SetPreserveAspect(true);
        if (std::string(name) != "ComboMessage") o.AddComponent<ScoreText>();
        o.SetActive(false);
        plat::Handle<ViewObject> handle(&o);
        if (std::string(name) == "ComboMessage") board.views.ComboMessage = handle;
        if (std::string(name) == "ComboText") board.views.comboTextObject = handle;
        if (std::string(name) == "SpecialText") board.views.specialTextObject = handle;
    }
    ViewObject& kitten = ui::Placed(ui, "DancingKitten", {0.5f, 0.0f}, {240, 300}, {0, 200});
    ui::Picture(kitten, "kitten");
    kitten.SetActive(false);
    board.views.dancingKitten = plat::Handle<ViewObject>(&kitten);

    ViewObject& exit = ui::Placed(ui, "ExitButton", {0.0f, 1.0f}, {96, 96}, {70, kButtonRow});
    ui::PictureButton(exit, "iconExit", [] {
        // TODO: the leave-level confirmation comes with the pop-ups.
        plat::Log::Write("Exit button clicked");
    });
    ViewObject& restart = ui::Placed(ui, "RestartButton", {1.0f, 1.0f}, {96, 96}, {-70, kButtonRow});
    ui::PictureButton(restart, "iconRestart", [] {
        // TODO: the restart confirmation comes with the pop-ups.
        plat::Log::Write("Restart button clicked");
    });
}

}  // namespace game
