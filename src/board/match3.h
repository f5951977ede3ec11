#pragma once
// The board of one level: its grid, the swap and settle loop with gravity and refill, and the
// counters that bombs, scoring and coins work with. What it shows itself with is `views`; the
// rules over plain cells (matching, blasts, the move finder, the reshuffle) are free functions
// of their own files. Its members live in match3.cpp (start, swaps), match3_settling.cpp (the
// frame tick, gravity, clears), match3_bombs.cpp, match3_scoring.cpp and match3_level_end.cpp
// (coins, the cat donation mode and the level's result).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "records/array_layout.h"
#include "board/blasts.h"
#include "board/board_grid.h"
#include "board/board_views.h"
#include "board/directions.h"
#include "board/matching.h"
#include "board/ordered_map.h"
#include "platform/core/random.h"
#include "platform/scene/component.h"

namespace game {

class GameManager;
class KilledPiece;
class NodePiece;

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

// Piece view -> bomb type, in the order added.
using NewBombMap = OrderedMap<NodePiece*, int>;

class Match3 : public plat::Component {
public:
    Match3();

    // What the scene hands the board to show itself with.
    BoardViews views;

    // --- The board and its moving parts ---
    ArrayLayout boardLayout;
    int width = 8;
    int height = 12;
    std::vector<int> fills;
    BoardGrid board;
    std::vector<NodePiece*> update;
    std::vector<FlippedPieces> flipped;
    std::vector<NodePiece*> dead;
    std::vector<KilledPiece*> killed;
    plat::RoutineHandle runningCoroutine;
    float gravityCoolDown = 0.15f;
    bool gravityPending = false;
    std::array<Point, 4> directions;
    std::array<Point, 2> verticals;
    std::array<Point, 2> horizontals;
    std::array<Point, 4> diagonals;
    std::array<Point, 8> radius;
    std::unique_ptr<plat::Rng> random;

    // --- The level ---
    std::string levelID;
    int oldRank = 0;
    int turns = 0;
    int highscore = 0;

    // --- The move's counters, the score and the star meter ---
    int score = 0;
    int pieceValue = 10;
    int comboCount = 0;
    int piecesCount = 0;
    int explosionCount = 0;
    int soundCount = 0;
    bool comboActive = false;
    plat::RoutineHandle comboCheck;
    bool comboCountOnCooldown = false;
    bool sliderStar1Active = false;
    bool sliderStar2Active = false;
    bool sliderStar3Active = false;

    // --- Coins and the cat donation mode ---
    int coinsCollected = 0;
    bool catDonationModeActive = false;
    bool catDonationComboActive = false;
    int coinPieceRate = 50;
    int coinPieceCount = 25;

    // --- The shake ---
    float shakeDuration = 0.0f;
    float shakeMagnitude = 0.0f;
    float dampingSpeed = 0.0f;
    plat::Vec3 boardInitialPosition;

    // Not part of play: a board that comes to rest with turns left and no move is reshuffled
    // (tests that lay out boards of their own turn it off), and the bombs made, by type, and set
    // off after the last turn, for the auto-player's report.
    bool reshuffleWhenStuck = true;
    std::array<int, 4> bombsMade{};
    int bombsSetOffAtEnd = 0;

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

    // --- Matching ---
    PointList IsConnected(Point p, bool main) const { return game::IsConnected(board, p, main); }
    int AxisConnected(Point p, bool isVertically) const { return game::AxisConnected(board, p, isVertically); }
    static void AddPoints(PointList& points, const PointList& add) { game::AddPoints(points, add); }

    // --- Swaps ---
    void FlipPieces(Point one, Point two, bool main);
    FlippedPieces* getFlipped(const NodePiece* p);
    void ResetPiece(NodePiece* piece);
    bool IsInteractionPossible() const;
    // Nothing will change on the board by itself: input is possible and no gravity pass waits.
    bool IsAtRest() const { return IsInteractionPossible() && !gravityPending; }

    // --- Settling, gravity and refill ---
    plat::Routine ApplyGravityToBoard(float cooldown);
    void KillPiece(Point p);

    // --- Bombs ---
    void PrepareBomb(Point p, NewBombMap& dict);
    void CalculateExplosionPoints(Point core, BlastMap& explosionPoints) const {
        game::CalculateExplosionPoints(board, core, explosionPoints);
    }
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
    // Signed in, the rank on the level's leaderboard before this play, kept as oldRank for the
    // results (0 until it comes; it may never come).
    void AskRankBeforeThePlay(const GameManager& manager);
    void OnRankReceived(int rank) { oldRank = rank; }
    // A swap is about to start a new move: a combo step or check of the last move still waiting
    // counts its step and adds that move's points now, so that no move goes unscored.
    void ScorePendingMove();
    int PointsOfMove() const;

    // --- Coins and the end of the level ---
    void CollectCoin();
    // Counts one new piece: true when it is the one to carry a coin.
    bool CheckForCoinCount();
    // Started by the last turn: once that move has scored, the passes of the cat donation mode.
    plat::Routine StartCatdonationMode();
    // One pass: every bomb on the board goes off, left column first and top to bottom, `delay`
    // apart, then the refill settles and its points are added; the next pass follows, until one
    // finds no bomb. The first pass brings the dance song and the kitten.
    plat::Routine CatDonationMode(float delay, bool main);
    void StartKittenDance();
    void EndKittenDance();
    // The level's result: saved, credited and shown on the results pop-up. Once per level.
    void GameOver();
    // The last move has been scored and nothing on the board will change by itself.
    bool MoveScoredAndAtRest() const { return IsAtRest() && !comboCountOnCooldown && !comboActive; }
    bool levelOver() const { return levelOver_; }

    // Level number of the selected level, for the block look.
    static size_t BlockEntryForLevel(int levelNumber);

protected:
    void OnFirstRun() override;
    void OnFrame() override;

private:
    // The score under its caption, in the player's language.
    void ShowScore();
    void SettleArrivedPiece(NodePiece* piece, float& cooldownMultiplier);
    NodePiece* TakeViewForNewPiece();

    std::vector<NodePiece*> arrived_;  // reused every frame
    plat::RoutineHandle comboStep_;    // the combo step waiting its 0.15 seconds
    bool levelOver_ = false;           // GameOver has run (or the board never started)
};

}  // namespace game
