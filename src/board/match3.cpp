// The board of one level as it starts: the selected level's layout, a fresh board without
// ready-made lines and its views; and the swap the player makes.
#include "board/match3.h"

#include "board/generation.h"
#include "board/killed_piece.h"
#include "board/node_piece.h"
#include "board/score_text.h"
#include "flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "progress/saved_keys.h"
#include "ui/games_account.h"
#include "ui/language.h"

namespace game {
namespace {

using plat::ViewObject;

// 32-bit FNV-1a: any text hash serves, the seed text is random on every play.
uint32_t HashText(const std::string& text) {
    // The hash starts from the FNV offset basis, so an empty text returns 2166136261 unchanged.
    // The product below wraps modulo 2^32, which unsigned arithmetic guarantees.
    uint32_t h = 2166136261u;
    // Read as unsigned bytes: a signed char above 127 would be sign-extended and flip the upper
    // bits of the hash as well.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace

Match3::Match3()
    : directions(kDirections), verticals(kVerticals), horizontals(kHorizontals), diagonals(kDiagonals), radius(kRadius) {}

// ---------------------------------------------------------------- start

void Match3::OnFirstRun() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->boardLayout) {
        // Without a level there are no thresholds to win against and no key to keep a result
        // under: no board, and no result.
        plat::Log::Write("No level is selected: the board does not start");
        // With the flag set, a later GameOver returns at its first check, before it looks for the
        // manager or opens the results.
        levelOver_ = true;
        return;
    }
    StartGame();
    // Comes after StartGame because the swing reads cells and views that exist only once the board
    // is built.
    InvokeRepeating([this] { RandomPieceSwing(); }, 5.0f, 5.0f);
    AskRankBeforeThePlay(*manager);
    StartRoutine(PlaceStarSlider());
}

void Match3::AskRankBeforeThePlay(const GameManager& manager) {
    GamesAccount* account = GamesAccount::Provider();
    // Without a login nothing is asked, and oldRank keeps its 0.
    if (!account || !account->IsLoggedIn()) return;
    account->GetUserRank(manager.SelectedLeaderboardKey(),
                         plat::OwnedCall<int>(*this, [this](int rank) { OnRankReceived(rank); }));
}

// The order matters: the layout and the generator must be ready before InitializeBoard draws from
// them, VerifyBoard changes values in the filled grid, and InstantiateBoard gives each piece its
// picture from the final values.
void Match3::StartGame() {
    plat::Engine::Get().SetTimeScale(1.0f);
    const GameManager& manager = *GameManager::Instance();
    boardLayout = *manager.boardLayout;
    levelID = manager.levelID;
    turns = manager.turns;
    views.comboTextScript = views.comboTextObject ? views.comboTextObject->GetComponent<ScoreText>() : nullptr;
    views.specialTextScript = views.specialTextObject ? views.specialTextObject->GetComponent<ScoreText>() : nullptr;
    fills.assign(static_cast<size_t>(width), 0);
    // The generator for the values the board draws, here and later in fillPiece and newValue. One
    // known seed in place of the random text would repeat the same start board on the same layout.
    random = std::make_unique<plat::Rng>(HashText(getRandomSeed()));
    update.clear();
    flipped.clear();
    dead.clear();
    killed.clear();
    InitializeBoard();
    VerifyBoard();
    InstantiateBoard();
    // The best score from before this play. GameOver passes it to RecordLine together with the
    // score manager's verdict on the new score.
    highscore = plat::Prefs().GetInt(keys::LevelBestScore(levelID));
    ShowScore();
    if (views.highscoreText) {
        views.highscoreText->SetText(InCurrentLanguage("BEST\n", "REKORD\n") + std::to_string(highscore));
    }
    if (views.turnsText) views.turnsText->SetText(std::to_string(turns));
    coinsCollected = 0;
    if (ViewObject* b = views.gameBoard.get()) {
        plat::Vec2 at = b->rect().localPosition();
        // The resting place that ShakeScreen swings around and returns to, so it must be taken
        // while the board is not shaking.
        boardInitialPosition = {at.x, at.y, 0.0f};
        views.boardTransform = &b->rect();
    }
}

void Match3::InitializeBoard() {
    InitializeValues(board, boardLayout, *random, static_cast<int>(views.pieces.size()));
}

void Match3::VerifyBoard() { RemoveReadyMadeLines(board, *random, static_cast<int>(views.pieces.size())); }

// Turns cell values into views: 0 stays bare, -1 gets a block that no node keeps, and a positive
// value gets a piece that its node holds from then on.
void Match3::InstantiateBoard() {
    const plat::ViewTemplate& block = GetBlockPrefab();
    plat::Engine& engine = plat::Engine::Get();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            Point p{x, y};
            int v = getValueAtPoint(p);
            if (v == 0) continue;
            if (v == -1) {
                engine.Instantiate(block, views.gameBoard.get()).rect().SetAnchoredPosition(getPositionFromPoint(p));
                continue;
            }
            ViewObject& view = engine.Instantiate(views.nodePieceObject, views.gameBoard.get());
            view.rect().SetAnchoredPosition(getPositionFromPoint(p));
            NodePiece* piece = view.GetComponent<NodePiece>();
            // Kinds count from 1 and pictures from 0, so a cell of value 3 shows views.pieces[2].
            piece->Initialize(v, p, views.pieces[static_cast<size_t>(v - 1)]);
            getNodeAtPoint(p).SetPiece(piece);
        }
    }
}

int Match3::fillPiece() { return DrawKind(*random, static_cast<int>(views.pieces.size())); }

int Match3::newValue(const std::vector<int>& remove) {
    return DrawKindExcept(*random, static_cast<int>(views.pieces.size()), remove);
}

// Picks the block look by ranges of level numbers: 25 gives 1, 55 gives 2, 35, 75 and 105 give 3,
// and the rest, such as 45 or 110, fall back to 0. The result indexes views.blockPrefab directly,
// so that array needs an entry for each number returned here.
size_t Match3::BlockEntryForLevel(int n) {
    if (n >= 20 && n <= 29) return 1;
    if ((n >= 30 && n <= 39) || (n >= 70 && n <= 89) || (n >= 100 && n <= 109)) return 3;
    if (n >= 50 && n <= 59) return 2;
    return 0;
}

const plat::ViewTemplate& Match3::GetBlockPrefab() const {
    GameManager* manager = GameManager::Instance();
    return views.blockPrefab[BlockEntryForLevel(manager ? manager->levelNumber : 0)];
}

std::string Match3::getRandomSeed() const {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdeghijklmnopqrstuvwxyz1234567890!@#$%^&*()";
    // The minus one leaves out the terminating zero that sizeof counts.
    constexpr int kLetters = sizeof kAlphabet - 1;  // 71: the lower-case letters have no "f"
    std::string seed;
    for (int i = 0; i < 20; ++i) seed += kAlphabet[plat::Random::Range(0, kLetters)];
    return seed;
}

plat::Vec2 Match3::getPositionFromPoint(Point p) { return NodePiece::CellCentre(p); }

// ---------------------------------------------------------------- swaps

void Match3::FlipPieces(Point one, Point two, bool main) {
    if (getValueAtPoint(one) < 0) return;
    Node& nodeOne = getNodeAtPoint(one);
    NodePiece* a = nodeOne.getPiece();
    // A blocked or empty target takes no piece: the piece goes back to its own place and still
    // joins update, which keeps input off while it is listed there.
    if (getValueAtPoint(two) <= 0) {
        a->ResetPosition();
        update.push_back(a);
        return;
    }
    Node& nodeTwo = getNodeAtPoint(two);
    NodePiece* b = nodeTwo.getPiece();
    nodeOne.SetPiece(b);
    nodeTwo.SetPiece(a);
    // Only a main swap is recorded for getFlipped. A swap made with main false moves the pieces
    // without leaving a record.
    if (main) flipped.emplace_back(a, b);
    update.push_back(a);
    update.push_back(b);
}

// Finds the first recorded swap that contains the piece, or null. The pointer leads into the
// vector, so it must not be kept across anything that adds to or removes from flipped.
FlippedPieces* Match3::getFlipped(const NodePiece* p) {
    for (FlippedPieces& f : flipped) {
        if (f.getOtherPiece(p)) return &f;
    }
    return nullptr;
}

void Match3::ResetPiece(NodePiece* piece) {
    piece->ResetPosition();
    update.push_back(piece);
}

// Killed pieces may stay listed after they finish, so their inactive flag decides and not the
// length of the list. A waiting gravity pass is not looked at here; IsAtRest adds that.
bool Match3::IsInteractionPossible() const {
    for (const KilledPiece* k : killed) {
        if (!k->inactive) return false;
    }
    return update.empty();
}

}  // namespace game
