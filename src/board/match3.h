#pragma once
// The board of one level: its grid, its piece and block views, the swap and settle loop with
// gravity and refill, and the counters that bombs, scoring and coins work with.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "records/array_layout.h"
#include "board/board_grid.h"
#include "board/directions.h"
#include "board/matching.h"
#include "board/ordered_map.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/random.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace game {

class KilledPiece;
class NodePiece;
class ScoreText;

// A player swap waiting for its result.
struct FlippedPieces {
    NodePiece* one = nullptr;
    NodePiece* two = nullptr;
    FlippedPieces(NodePiece* o, NodePiece* t) : one(o), two(t) {}
    NodePiece* getOtherPiece(const NodePiece* p) const {
        if (p == one) return two;
        if (p == two) return one;
        return nullptr;
    }
};

// Cell -> explosion colour (kind - 1), and piece view -> bomb type, in the order added.
using BlastMap = OrderedMap<Point, int>;
using NewBombMap = OrderedMap<NodePiece*, int>;

class Match3 : public plat::Component {
public:
    Match3();

    // --- Fields, in the game's order ---
    ArrayLayout boardLayout;
    std::vector<plat::Sprite> pieces;
    std::vector<plat::Sprite> rBombs;
    std::vector<plat::Sprite> hBombs;
    std::vector<plat::Sprite> vBombs;
    std::vector<plat::Sprite> hvBombs;
    plat::Handle<plat::ViewObject> gameBoard;
    plat::Handle<plat::ViewObject> killedBoard;
    plat::TextLabel* scoreText = nullptr;
    plat::TextLabel* highscoreText = nullptr;
    plat::TextLabel* turnsText = nullptr;
    std::vector<plat::ViewObject*> topHearts;
    plat::TextLabel* topCoins = nullptr;
    plat::TextLabel* topHeartsTimer = nullptr;
    plat::ViewTemplate nodePieceObject;
    plat::ViewTemplate killedPiece;
    std::vector<plat::ViewTemplate> explosionObject;
    plat::Handle<plat::ViewObject> ComboMessage;
    std::vector<plat::ViewTemplate> blockPrefab;
    int width = 8;
    int height = 12;
    std::vector<int> fills;
    BoardGrid board;
    std::vector<NodePiece*> update;
    std::vector<FlippedPieces> flipped;
    std::vector<NodePiece*> dead;
    std::vector<KilledPiece*> killed;
    plat::RoutineHandle runningCoroutine;
    std::string levelID;
    int oldRank = 0;
    int turns = 0;
    float gravityCoolDown = 0.15f;
    bool gravityPending = false;
    int coinsCollected = 0;
    int score = 0;
    int highscore = 0;
    int pieceValue = 10;
    int comboCount = 0;
    int piecesCount = 0;
    int explosionCount = 0;
    bool comboActive = false;
    std::vector<plat::Sprite> comboSprites;
    plat::Handle<plat::ViewObject> comboTextObject;
    ScoreText* comboTextScript = nullptr;
    std::vector<plat::Sprite> specialSprites;
    plat::Handle<plat::ViewObject> specialTextObject;
    ScoreText* specialTextScript = nullptr;
    int soundCount = 0;
    plat::RoutineHandle comboCheck;
    bool comboCountOnCooldown = false;
    plat::Handle<plat::ViewObject> dancingKitten;
    bool catDonationModeActive = false;
    bool catDonationComboActive = false;
    int coinPieceRate = 50;
    int coinPieceCount = 25;
    plat::RectTransform* boardTransform = nullptr;
    float shakeDuration = 0.0f;
    float shakeMagnitude = 0.0f;
    float dampingSpeed = 0.0f;
    plat::Vec3 boardInitialPosition;
    plat::Slider* starSlider = nullptr;
    plat::Handle<plat::ViewObject> sliderStar1;
    plat::Handle<plat::ViewObject> sliderStar2;
    plat::Handle<plat::ViewObject> sliderStar3;
    bool sliderStar1Active = false;
    bool sliderStar2Active = false;
    bool sliderStar3Active = false;
    plat::Slider* horizontalStarSlider = nullptr;
    plat::Slider* verticalStarSlider = nullptr;
    plat::Handle<plat::ViewObject> topBarPosition;
    plat::Handle<plat::ViewObject> gameBoardTopPosition;
    plat::Handle<plat::ViewObject> gameBoardRightPosition;
    plat::Handle<plat::ViewObject> screenEdgePosition;
    std::array<Point, 4> directions;
    std::array<Point, 2> verticals;
    std::array<Point, 2> horizontals;
    std::array<Point, 4> diagonals;
    std::array<Point, 8> radius;
    std::unique_ptr<plat::Rng> random;
    plat::AudioClipPtr levelMusic;

    // Not part of play: a board that comes to rest with turns left and no move is reshuffled
    // (tests that lay out boards of their own turn it off), and the bombs made, by type, for the
    // auto-player's report.
    bool reshuffleWhenStuck = true;
    std::array<int, 4> bombsMade{};

    // --- Generation ---
    void StartGame();
    void InitializeBoard();
    void VerifyBoard();
    void InstantiateBoard();
    int fillPiece();
    int newValue(const std::vector<int>& remove);
    int getValueAtPoint(Point p) const { return board.getValueAtPoint(p); }
    void setValueAtPoint(Point p, int v) { board.setValueAtPoint(p, v); }
    Node& getNodeAtPoint(Point p) { return board.getNodeAtPoint(p); }
    const plat::ViewTemplate& GetBlockPrefab() const;
    std::string getRandomSeed() const;
    static plat::Vec2 getPositionFromPoint(Point p);
    void SendUIElementsToManager();

    // --- Matching ---
    PointList IsConnected(Point p, bool main) const { return game::IsConnected(board, p, main); }
    int AxisConnected(Point p, bool isVertically) const { return game::AxisConnected(board, p, isVertically); }
    static void AddPoints(PointList& points, const PointList& add) { game::AddPoints(points, add); }

    // --- Swaps ---
    void FlipPieces(Point one, Point two, bool main);
    FlippedPieces* getFlipped(const NodePiece* p);
    void ResetPiece(NodePiece* piece);
    bool IsInteractionPossible() const;

    // --- Settling, gravity and refill ---
    plat::Routine ApplyGravityToBoard(float cooldown);
    void KillPiece(Point p);

    // --- Bombs ---
    void PrepareBomb(Point p, NewBombMap& dict);
    void CalculateExplosionPoints(Point core, BlastMap& explosionPoints);
    plat::Routine Detonate(Point p, int explosionColor);
    void ExplodePieces(const BlastMap& explodingPoints, PointList& alreadyExploded);
    plat::Routine ShakeScreen();
    void RandomPieceSwing();

    // --- Turns, combos, scoring, the star meter ---
    void ReduceTurns();
    plat::Routine IncreaseComboCount();
    plat::Routine CheckForCombo();
    const plat::Sprite& GetComboSprite(int count) const;
    void ActivateComboText();
    void ActivateSpecialComboText();
    void ResetComboValues();
    void AddScore(int i);
    plat::Routine PlaceStarSlider();
    // The games service's answer to the rank asked for at the start.
    void OnRankReceived(int rank) { oldRank = rank; }
    // A swap is about to start a new move: a combo step or check of the last move still waiting
    // counts its step and adds that move's points now, so that no move goes unscored.
    void ScorePendingMove();
    int PointsOfMove() const;

    // --- Coins and the end of the level ---
    void CollectCoin();
    bool CheckForCoinCount();
    plat::Routine StartCatdonationMode();

    // Level number of the selected level, for the block look.
    static size_t BlockEntryForLevel(int levelNumber);

protected:
    void OnFirstRun() override;
    void OnFrame() override;

private:
    void SettleArrivedPiece(NodePiece* piece, float& cooldownMultiplier);
    NodePiece* TakeViewForNewPiece();
    void ClearPiece(Point c, NodePiece* piece);

    std::vector<NodePiece*> arrived_;  // reused every frame
    plat::RoutineHandle comboStep_;    // the combo step waiting its 0.15 seconds
};

}  // namespace game
