#include "board/match3.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "board/generation.h"
#include "board/killed_piece.h"
#include "board/node_piece.h"
#include "board/node_piece_animator.h"
#include "board/reshuffle.h"
#include "board/score_text.h"
#include "flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/animator.h"
#include "progress/saved_keys.h"

namespace game {
namespace {

using plat::ViewObject;

// 32-bit FNV-1a: any text hash serves, the seed text is random on every play.
uint32_t HashText(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

ArrayLayout OpenLayout() {
    ArrayLayout layout;
    layout.rows.assign(BoardGrid::kHeight, RowData{std::vector<bool>(BoardGrid::kWidth, false)});
    return layout;
}

void PlayEffect(plat::AudioSource AudioManager::*source) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(audio->*source);
}

}  // namespace

Match3::Match3()
    : directions(kDirections), verticals(kVerticals), horizontals(kHorizontals), diagonals(kDiagonals), radius(kRadius) {}

// ---------------------------------------------------------------- start

void Match3::OnFirstRun() {
    StartGame();
    InvokeRepeating([this] { RandomPieceSwing(); }, 5.0f, 5.0f);
    // TODO: the tutorial on the first level start and the player's leaderboard rank come with the
    // pop-ups and the online services.
    StartRoutine(PlaceStarSlider());
}

void Match3::StartGame() {
    plat::Engine::Get().SetTimeScale(1.0f);
    GameManager* manager = GameManager::Instance();
    if (manager && manager->boardLayout) {
        boardLayout = *manager->boardLayout;
        levelID = manager->levelID;
        turns = manager->turns;
    } else {
        plat::Log::Write("No level is selected; the board starts open");
        boardLayout = OpenLayout();
    }
    comboTextScript = comboTextObject ? comboTextObject->GetComponent<ScoreText>() : nullptr;
    specialTextScript = specialTextObject ? specialTextObject->GetComponent<ScoreText>() : nullptr;
    fills.assign(static_cast<size_t>(width), 0);
    random = std::make_unique<plat::Rng>(HashText(getRandomSeed()));
    update.clear();
    flipped.clear();
    dead.clear();
    killed.clear();
    InitializeBoard();
    VerifyBoard();
    InstantiateBoard();
    highscore = plat::Prefs().GetInt(keys::LevelBestScore(levelID));
    if (scoreText) scoreText->SetText("SCORE\n" + std::to_string(score));
    if (highscoreText) highscoreText->SetText("BEST\n" + std::to_string(highscore));
    if (turnsText) turnsText->SetText(std::to_string(turns));
    coinsCollected = 0;
    if (ViewObject* b = gameBoard.get()) {
        plat::Vec2 at = b->rect().localPosition();
        boardInitialPosition = {at.x, at.y, 0.0f};
        boardTransform = &b->rect();
    }
}

void Match3::InitializeBoard() {
    InitializeValues(board, boardLayout, *random, static_cast<int>(pieces.size()));
}

void Match3::VerifyBoard() { RemoveReadyMadeLines(board, *random, static_cast<int>(pieces.size())); }

void Match3::InstantiateBoard() {
    const plat::ViewTemplate& block = GetBlockPrefab();
    plat::Engine& engine = plat::Engine::Get();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            Point p{x, y};
            int v = getValueAtPoint(p);
            if (v == 0) continue;
            if (v == -1) {
                engine.Instantiate(block, gameBoard.get()).rect().SetAnchoredPosition(getPositionFromPoint(p));
                continue;
            }
            ViewObject& view = engine.Instantiate(nodePieceObject, gameBoard.get());
            view.rect().SetAnchoredPosition(getPositionFromPoint(p));
            NodePiece* piece = view.GetComponent<NodePiece>();
            piece->Initialize(v, p, pieces[static_cast<size_t>(v - 1)]);
            getNodeAtPoint(p).SetPiece(piece);
        }
    }
}

int Match3::fillPiece() { return DrawKind(*random, static_cast<int>(pieces.size())); }

int Match3::newValue(const std::vector<int>& remove) {
    return DrawKindExcept(*random, static_cast<int>(pieces.size()), remove);
}

size_t Match3::BlockEntryForLevel(int n) {
    if (n >= 20 && n <= 29) return 1;
    if ((n >= 30 && n <= 39) || (n >= 70 && n <= 89) || (n >= 100 && n <= 109)) return 3;
    if (n >= 50 && n <= 59) return 2;
    return 0;
}

const plat::ViewTemplate& Match3::GetBlockPrefab() const {
    GameManager* manager = GameManager::Instance();
    return blockPrefab[BlockEntryForLevel(manager ? manager->levelNumber : 0)];
}

std::string Match3::getRandomSeed() const {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdeghijklmnopqrstuvwxyz1234567890!@#$%^&*()";
    constexpr int kLetters = sizeof kAlphabet - 1;  // 71: the lower-case letters have no "f"
    std::string seed;
    for (int i = 0; i < 20; ++i) seed += kAlphabet[plat::Random::Range(0, kLetters)];
    return seed;
}

plat::Vec2 Match3::getPositionFromPoint(Point p) { return NodePiece::CellCentre(p); }

void Match3::SendUIElementsToManager() {
    // TODO: hand topHeartsTimer, topHearts and topCoins to the pop-up manager with the heads-up display.
}

// ---------------------------------------------------------------- swaps

void Match3::FlipPieces(Point one, Point two, bool main) {
    if (getValueAtPoint(one) < 0) return;
    Node& nodeOne = getNodeAtPoint(one);
    NodePiece* a = nodeOne.getPiece();
    if (getValueAtPoint(two) <= 0) {
        a->ResetPosition();
        update.push_back(a);
        return;
    }
    Node& nodeTwo = getNodeAtPoint(two);
    NodePiece* b = nodeTwo.getPiece();
    nodeOne.SetPiece(b);
    nodeTwo.SetPiece(a);
    if (main) flipped.emplace_back(a, b);
    update.push_back(a);
    update.push_back(b);
}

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

bool Match3::IsInteractionPossible() const {
    for (const KilledPiece* k : killed) {
        if (!k->inactive) return false;
    }
    return update.empty();
}

// ---------------------------------------------------------------- the frame tick

void Match3::OnFrame() {
    arrived_.clear();
    for (NodePiece* piece : update) {
        if (!piece->UpdatePiece()) arrived_.push_back(piece);
    }
    float cooldownMultiplier = 1.0f;
    for (NodePiece* piece : arrived_) SettleArrivedPiece(piece, cooldownMultiplier);
    // A board at rest with turns left and no swap that makes a line could never end the level.
    if (reshuffleWhenStuck) ReshuffleIfStuck(*this);
}

void Match3::SettleArrivedPiece(NodePiece* P, float& cooldownMultiplier) {
    FlippedPieces* pairRecord = getFlipped(P);
    std::optional<FlippedPieces> pair;
    if (pairRecord) pair = *pairRecord;
    NewBombMap newBombs;

    int x = P->index.x;
    fills[static_cast<size_t>(x)] = std::clamp(fills[static_cast<size_t>(x)] - 1, 0, width);

    NodePiece* Q = pair ? pair->getOtherPiece(P) : nullptr;
    PointList group = IsConnected(P->index, true);
    if (Q) AddPoints(group, IsConnected(Q->index, true));

    if (group.empty()) {
        if (Q) {
            PlayEffect(&AudioManager::noMatch);
            FlipPieces(P->index, Q->index, false);
        }
    } else {
        if (Q) ReduceTurns();
        if (!comboCountOnCooldown) comboStep_ = StartRoutine(IncreaseComboCount());
        plat::AudioSource AudioManager::*sound = &AudioManager::match;
        BlastMap blast;
        bool bombMade = false;
        if (IsConnected(P->index, true).size() >= 4) {
            sound = &AudioManager::matchTier2;
            PrepareBomb(P->index, newBombs);
            bombMade = true;
        }
        if (Q && IsConnected(Q->index, true).size() >= 4) {
            sound = &AudioManager::matchTier2;
            PrepareBomb(Q->index, newBombs);
            bombMade = true;
        }
        bool detonated = false;
        for (Point c : group) {
            Node& node = getNodeAtPoint(c);
            NodePiece* piece = node.getPiece();
            if (!piece) continue;
            if (piece->hasCoin) {
                CollectCoin();
                piece->DestroyCoin();
            }
            if (!bombMade && !newBombs.Contains(piece) && IsConnected(c, false).size() >= 4) {
                sound = &AudioManager::matchTier2;
                PrepareBomb(c, newBombs);
                bombMade = true;
            }
            if (piece->isBomb) {
                sound = &AudioManager::explosion;
                CalculateExplosionPoints(c, blast);
                StartRoutine(Detonate(c, getValueAtPoint(c) - 1));
                detonated = true;
                continue;
            }
            if (blast.Contains(c) || piece->isPreparedBomb) continue;
            KillPiece(c);
            piecesCount += 1;
            piece->viewObject().SetActive(false);
            dead.push_back(piece);
            node.SetPiece(nullptr);
        }
        if (detonated) {
            sound = &AudioManager::explosion;
            StartRoutine(ShakeScreen());
            PointList alreadyExploded;
            ExplodePieces(blast, alreadyExploded);
            cooldownMultiplier = 1.5f;
        }
        PlayEffect(sound);
    }

    if (pair) {
        auto it = std::find_if(flipped.begin(), flipped.end(),
                               [&](const FlippedPieces& f) { return f.one == pair->one && f.two == pair->two; });
        if (it != flipped.end()) flipped.erase(it);
    }
    auto inUpdate = std::find(update.begin(), update.end(), P);
    if (inUpdate != update.end()) update.erase(inUpdate);
    if (gravityPending) runningCoroutine.Stop();
    runningCoroutine = StartRoutine(ApplyGravityToBoard(cooldownMultiplier * gravityCoolDown));
    for (const auto& [piece, type] : newBombs) {
        piece->FinishBomb(type);
        bombsMade[static_cast<size_t>(type - 1)] += 1;
    }
}

// ---------------------------------------------------------------- gravity and refill

NodePiece* Match3::TakeViewForNewPiece() {
    if (!dead.empty()) {
        NodePiece* piece = dead.front();
        dead.erase(dead.begin());
        piece->viewObject().SetActive(true);
        return piece;
    }
    return plat::Engine::Get().Instantiate(nodePieceObject, gameBoard.get()).GetComponent<NodePiece>();
}

plat::Routine Match3::ApplyGravityToBoard(float cooldown) {
    gravityPending = true;
    co_await plat::WaitForSeconds(cooldown);
    gravityPending = false;
    for (int x = 0; x < width; ++x) {
        for (int y = height - 1; y >= 0; --y) {
            Point p{x, y};
            if (getValueAtPoint(p) != 0) continue;
            for (int ny = y - 1; ny >= -1; --ny) {
                Point above{x, ny};
                int v = getValueAtPoint(above);
                if (v == 0) continue;
                if (v == -1) {
                    int kind = fillPiece();
                    NodePiece* piece = TakeViewForNewPiece();
                    piece->Initialize(kind, p, pieces[static_cast<size_t>(kind - 1)]);
                    int& fill = fills[static_cast<size_t>(x)];
                    piece->viewObject().rect().SetAnchoredPosition(getPositionFromPoint({x, -1 - fill}));
                    getNodeAtPoint(p).SetPiece(piece);
                    ResetPiece(piece);
                    if (CheckForCoinCount()) piece->InitializeCoin();
                    fill += 1;
                } else {
                    Node& from = getNodeAtPoint(above);
                    NodePiece* piece = from.getPiece();
                    getNodeAtPoint(p).SetPiece(piece);
                    update.push_back(piece);
                    from.SetPiece(nullptr);
                }
                break;
            }
        }
    }
}

void Match3::KillPiece(Point p) {
    KilledPiece* decoration = nullptr;
    for (KilledPiece* k : killed) {
        if (!k->falling) {
            decoration = k;
            break;
        }
    }
    if (!decoration) {
        decoration = plat::Engine::Get().Instantiate(killedPiece, killedBoard.get()).GetComponent<KilledPiece>();
        killed.push_back(decoration);
    }
    int v = getValueAtPoint(p);
    if (v >= 1 && v <= static_cast<int>(pieces.size())) {
        decoration->Initialize(pieces[static_cast<size_t>(v - 1)], getPositionFromPoint(p));
    }
}

// ---------------------------------------------------------------- bombs

void Match3::PrepareBomb(Point p, NewBombMap& dict) {
    int a = AxisConnected(p, true);
    int b = AxisConnected(p, false);
    size_t n = IsConnected(p, true).size();
    int type = 1;
    if (a == 4 || b == 4) {
        type = 4;
    } else if ((a >= 2 && b >= 3) || (a >= 3 && b >= 2)) {
        type = 1;
    } else if (a > b && n == 4) {
        type = 2;
    } else if (b > a && n == 4) {
        type = 3;
    }
    NodePiece* piece = getNodeAtPoint(p).getPiece();
    if (!piece) return;
    dict.Add(piece, type);
    const std::vector<plat::Sprite>* pictures[] = {&rBombs, &hBombs, &vBombs, &hvBombs};
    const std::vector<plat::Sprite>& forType = *pictures[type - 1];
    size_t kind = static_cast<size_t>(piece->value - 1);
    piece->InitializeBomb(kind < forType.size() ? forType[kind] : plat::Sprite{}, type);
}

void Match3::CalculateExplosionPoints(Point core, BlastMap& explosionPoints) {
    NodePiece* piece = BoardGrid::Inside(core) ? getNodeAtPoint(core).getPiece() : nullptr;
    if (!piece) {
        plat::Log::Write("No Bomb to calculate");
        return;
    }
    static constexpr Point kHorizontal[] = {{1, 0}, {2, 0}, {-1, 0}, {-2, 0}};
    static constexpr Point kVertical[] = {{0, 1}, {0, 2}, {0, -1}, {0, -2}};
    int colour = getValueAtPoint(core) - 1;
    auto addAll = [&](const Point* offsets, size_t count) {
        for (size_t i = 0; i < count; ++i) explosionPoints.Add(Point::add(core, offsets[i]), colour);
    };
    switch (piece->bombType) {
        case 1: addAll(radius.data(), radius.size()); break;
        case 2: addAll(kHorizontal, 4); break;
        case 3: addAll(kVertical, 4); break;
        case 4:
            addAll(kHorizontal, 4);
            addAll(kVertical, 4);
            break;
        default: break;
    }
}

plat::Routine Match3::Detonate(Point p, int explosionColor) {
    Node& node = getNodeAtPoint(p);
    NodePiece* piece = node.getPiece();
    if (piece && !piece->isPreparedBomb) {
        piece->viewObject().SetActive(false);
        dead.push_back(piece);
        node.SetPiece(nullptr);
    }
    plat::Handle<plat::ViewObject> effect;
    if (explosionColor >= 0 && static_cast<size_t>(explosionColor) < explosionObject.size()) {
        ViewObject& made = plat::Engine::Get().Instantiate(explosionObject[static_cast<size_t>(explosionColor)],
                                                           killedBoard.get());
        made.rect().SetAnchoredPosition(getPositionFromPoint(p));
        effect = plat::Handle<plat::ViewObject>(&made);
    }
    auto* animator = effect ? effect->GetComponentInChildren<plat::Animator>() : nullptr;
    co_await plat::WaitForSeconds(animator ? animator->CurrentClipLength() : 0.0f);
    if (effect) plat::Engine::Get().Destroy(effect.get());
}

void Match3::ExplodePieces(const BlastMap& explodingPoints, PointList& alreadyExploded) {
    explosionCount += 1;
    BlastMap nextWave;
    for (const auto& [cell, colour] : explodingPoints) {
        Node* node = nullptr;
        try {
            node = &getNodeAtPoint(cell);
        } catch (const std::out_of_range&) {
            plat::Log::Write(std::to_string(cell.x) + "/" + std::to_string(cell.y) + "is not located in board");
            continue;
        } catch (const std::exception& e) {
            plat::Log::Write(std::string("A general error occured.\n") + e.what());
            continue;
        }
        if (std::find(alreadyExploded.begin(), alreadyExploded.end(), cell) != alreadyExploded.end()) continue;
        if (node->value == -1) continue;
        piecesCount += 1;
        alreadyExploded.push_back(cell);
        if (NodePiece* piece = node->getPiece()) {
            if (piece->hasCoin) {
                CollectCoin();
                piece->DestroyCoin();
            }
            if (piece->isBomb) CalculateExplosionPoints(cell, nextWave);
        }
        StartRoutine(Detonate(cell, colour));
    }
    if (!nextWave.empty()) ExplodePieces(nextWave, alreadyExploded);
}

plat::Routine Match3::ShakeScreen() {
    float d = shakeDuration;
    plat::Vec2 initial{boardInitialPosition.x, boardInitialPosition.y};
    while (d > 0.0f) {
        plat::Vec3 offset = plat::Random::InsideUnitSphere();
        if (boardTransform) boardTransform->SetLocalPosition(initial + plat::Vec2(offset.x, offset.y) * shakeMagnitude);
        d -= plat::Engine::Get().deltaTime() * dampingSpeed;
        co_await plat::WaitForEndOfFrame();
    }
    if (boardTransform) boardTransform->SetLocalPosition(initial);
}

void Match3::RandomPieceSwing() {
    int x = plat::Random::Range(0, width);
    int y = plat::Random::Range(0, height);
    if (getValueAtPoint({x, y}) <= 0) return;
    if (NodePiece* piece = getNodeAtPoint({x, y}).getPiece()) {
        if (auto* animator = piece->viewObject().GetComponentInChildren<NodePieceAnimator>()) animator->StartSwing();
    }
}

// ---------------------------------------------------------------- coins and the end of the level

void Match3::CollectCoin() {
    // TODO: coins on the board pay when the coins come.
}

bool Match3::CheckForCoinCount() {
    // TODO: every so many new pieces carry a coin.
    return false;
}

plat::Routine Match3::StartCatdonationMode() {
    co_await plat::WaitForSeconds(0.2f);
    while (comboActive) co_await plat::WaitForSeconds(0.2f);
    // TODO: the cat donation mode, the dancing kitten and the level's end follow here.
}

}  // namespace game
