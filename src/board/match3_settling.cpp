// The board's frame tick: pieces move to their cells, each arrived piece is settled (its lines
// cleared, a swap without one swapped back, bombs made and set off), and the gravity pass that
// drops pieces into empty cells and spawns new ones above the board is re-armed.
#include <algorithm>
#include <optional>

#include "audio/audio_manager.h"
#include "board/killed_piece.h"
#include "board/match3.h"
#include "board/node_piece.h"
#include "board/reshuffle.h"
#include "platform/scene/engine.h"

namespace game {
namespace {

// Takes a pointer to member, so the sound is read from the manager only once an instance exists;
// without one the effect is skipped.
void PlayEffect(plat::AudioSource AudioManager::*source) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(audio->*source);
}

}  // namespace

// ---------------------------------------------------------------- the frame tick

void Match3::OnFrame() {
    // Arrivals are gathered first and settled afterwards, because settling erases from `update`
    // and would break the loop that walks it.
    arrived_.clear();
    for (NodePiece* piece : update) {
        if (!piece->UpdatePiece()) arrived_.push_back(piece);
    }
    // Shared by every arrival of this frame: once one sets off a bomb, the arrivals settled after
    // it wait longer for gravity too.
    float cooldownMultiplier = 1.0f;
    for (NodePiece* piece : arrived_) SettleArrivedPiece(piece, cooldownMultiplier);
    // A board at rest with turns left and no swap that makes a line could never end the level.
    if (reshuffleWhenStuck) ReshuffleIfStuck(*this);
}

void Match3::SettleArrivedPiece(NodePiece* P, float& cooldownMultiplier) {
    FlippedPieces* pairRecord = getFlipped(P);
    // A copy, so the steps below do not depend on a pointer into a list that changes while they
    // run.
    std::optional<FlippedPieces> pair;
    if (pairRecord) pair = *pairRecord;
    NewBombMap newBombs;

    int x = P->index.x;
    // One spawned piece fewer is waiting above this column. Swapped or dropped pieces arrive here
    // too without having been counted, hence the floor: 0 - 1 stays 0.
    fills[static_cast<size_t>(x)] = std::clamp(fills[static_cast<size_t>(x)] - 1, 0, width);

    NodePiece* Q = pair ? pair->getOtherPiece(P) : nullptr;
    PointList group = IsConnected(P->index, true);
    // A swap may make its line at either end, so both cells' groups are merged, without
    // duplicates.
    if (Q) AddPoints(group, IsConnected(Q->index, true));

    // No line: a swapped pair is flipped back, with false where the player's own drop passes true.
    // A piece that merely fell or was let go has no partner and stays put.
    if (group.empty()) {
        if (Q) {
            PlayEffect(&AudioManager::noMatch);
            FlipPieces(P->index, Q->index, false);
        }
    } else {
        // Only a swap that made a line costs a turn; lines made by falling pieces are free.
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
            // Taken before the bomb tests below, so a bomb or a piece about to become one gives up
            // its coin as well.
            if (piece->hasCoin) {
                CollectCoin();
                piece->DestroyCoin();
            }
            if (!bombMade && !newBombs.Contains(piece) && IsConnected(c, false).size() >= 4) {
                sound = &AudioManager::matchTier2;
                PrepareBomb(c, newBombs);
                bombMade = true;
            }
            // A bomb is not cleared here. Its blast cells are collected, and group cells walked
            // after it that lie in the blast are left to ExplodePieces.
            if (piece->isBomb) {
                sound = &AudioManager::explosion;
                CalculateExplosionPoints(c, blast);
                StartRoutine(Detonate(c, getValueAtPoint(c) - 1));
                detonated = true;
                continue;
            }
            if (blast.Contains(c) || piece->isPreparedBomb) continue;
            // Must run before the node is emptied: KillPiece reads the kind from the cell, and
            // SetPiece(nullptr) sets that to 0.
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
        // Looked up by value. With the record gone, the partner's arrival does not settle the same
        // swap a second time.
        auto it = std::find_if(flipped.begin(), flipped.end(),
                               [&](const FlippedPieces& f) { return f.one == pair->one && f.two == pair->two; });
        if (it != flipped.end()) flipped.erase(it);
    }
    // Removes the first entry only, so if P was queued again during this call, the later entry
    // keeps it moving.
    auto inUpdate = std::find(update.begin(), update.end(), P);
    if (inUpdate != update.end()) update.erase(inUpdate);
    // Each arrival restarts the wait, so pieces drop only after a full cooldown without arrivals.
    // Just the wait can be cut short, as the pass after it never suspends.
    if (gravityPending) runningCoroutine.Stop();
    runningCoroutine = StartRoutine(ApplyGravityToBoard(cooldownMultiplier * gravityCoolDown));
    // Done last, so that a new bomb is not yet `isBomb` in the loop above and cannot go off in the
    // match that made it. Types count from 1: type 1 is tallied in slot 0.
    for (const auto& [piece, type] : newBombs) {
        piece->FinishBomb(type);
        bombsMade[static_cast<size_t>(type - 1)] += 1;
    }
}

// ---------------------------------------------------------------- gravity and refill

NodePiece* Match3::TakeViewForNewPiece() {
    // A reused view still carries its last piece's state, so the caller has to run Initialize on
    // it.
    if (!dead.empty()) {
        NodePiece* piece = dead.front();
        dead.erase(dead.begin());
        piece->viewObject().SetActive(true);
        return piece;
    }
    return plat::Engine::Get().Instantiate(views.nodePieceObject, views.gameBoard.get()).GetComponent<NodePiece>();
}

plat::Routine Match3::ApplyGravityToBoard(float cooldown) {
    gravityPending = true;
    co_await plat::WaitForSeconds(cooldown);
    gravityPending = false;
    for (int x = 0; x < width; ++x) {
        // From the bottom row up, so the hole a falling piece leaves is filled later in the same
        // pass. With rows 10 and 11 empty, 9 goes to 11, 8 to 10, and so on, until rows 1 and 0
        // get new pieces.
        for (int y = height - 1; y >= 0; --y) {
            Point p{x, y};
            if (getValueAtPoint(p) != 0) continue;
            // Runs to row -1, above the board, so that even a gap in row 0 has one cell to look
            // at.
            for (int ny = y - 1; ny >= -1; --ny) {
                Point above{x, ny};
                int v = getValueAtPoint(above);
                if (v == 0) continue;
                if (v == -1) {
                    int kind = fillPiece();
                    NodePiece* piece = TakeViewForNewPiece();
                    piece->Initialize(kind, p, views.pieces[static_cast<size_t>(kind - 1)]);
                    int& fill = fills[static_cast<size_t>(x)];
                    // Only the view is placed up here; its target is already cell p. New pieces
                    // stack without overlapping: a fill of 0 starts at row -1, a fill of 1 at row
                    // -2.
                    piece->viewObject().rect().SetAnchoredPosition(getPositionFromPoint({x, -1 - fill}));
                    getNodeAtPoint(p).SetPiece(piece);
                    ResetPiece(piece);
                    if (CheckForCoinCount()) piece->InitializeCoin();
                    fill += 1;
                } else {
                    Node& from = getNodeAtPoint(above);
                    NodePiece* piece = from.getPiece();
                    // Gives the piece its new cell and target; clearing the old node afterwards
                    // leaves the piece itself untouched.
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
    // Reuses the first decoration that has finished falling, so the list grows only when all are
    // in use.
    for (KilledPiece* k : killed) {
        if (!k->falling) {
            decoration = k;
            break;
        }
    }
    if (!decoration) {
        decoration = plat::Engine::Get().Instantiate(views.killedPiece, views.killedBoard.get()).GetComponent<KilledPiece>();
        killed.push_back(decoration);
    }
    int v = getValueAtPoint(p);
    if (v >= 1 && v <= static_cast<int>(views.pieces.size())) {
        decoration->Initialize(views.pieces[static_cast<size_t>(v - 1)], getPositionFromPoint(p));
    }
}

}  // namespace game
