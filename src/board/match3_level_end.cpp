// The end of a level on the board: coins that ride on new pieces and pay when cleared, the cat
// donation mode that sets off the bombs left after the last turn while the kitten dances, and
// the result the level ends with.
#include <string>

#include "audio/audio_manager.h"
#include "board/dancing_kitten.h"
#include "board/match3.h"
#include "board/node_piece.h"
#include "board/score_manager.h"
#include "flow/game_manager.h"
#include "online/play_games_controller.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"
#include "ui/game_over_results.h"
#include "ui/language.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

constexpr float kPoll = 0.2f;  // game seconds between looks at the board while the mode waits

// No cell of the blast can ever hold a piece: each is blocked or off the board.
bool BlastCanNeverHoldAPiece(const BoardGrid& grid, const BlastMap& blast) {
    for (const auto& [cell, colour] : blast) {
        if (BoardGrid::Inside(cell) && grid.getValueAtPoint(cell) != -1) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- coins

bool Match3::CheckForCoinCount() {
    const int a = coinPieceCount + 1;
    if (a < coinPieceRate) {
        coinPieceCount = a;
        return false;
    }
    coinPieceCount = 0;
    return true;
}

void Match3::CollectCoin() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(audio->coin);
    if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddCoins(1);
    coinsCollected += 1;
}

// ---------------------------------------------------------------- the cat donation mode

plat::Routine Match3::StartCatdonationMode() {
    co_await plat::WaitForSeconds(kPoll);
    // The last move's combo step and the check that adds its points may both still be to come:
    // with a long frame they would end in the frame the mode resets the counters, and the move
    // would be lost. So the mode starts once that move has scored and nothing is left to fall.
    while (!MoveScoredAndAtRest()) co_await plat::WaitForSeconds(kPoll);
    ResetComboValues();
    StartRoutine(CatDonationMode(shakeDuration, true));
}

plat::Routine Match3::CatDonationMode(float delay, bool main) {
    catDonationModeActive = true;
    std::vector<Point> bombs;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const NodePiece* piece = getValueAtPoint({x, y}) > 0 ? getNodeAtPoint({x, y}).getPiece() : nullptr;
            if (piece && piece->isBomb) bombs.push_back({x, y});
        }
    }
    if (bombs.empty()) {
        if (main) {
            GameOver();
            co_return;
        }
        while (!MoveScoredAndAtRest()) co_await plat::WaitForSeconds(kPoll);
        EndKittenDance();
        co_return;
    }
    if (main) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlaySoundEffectWithoutMusic(audio->catDonationMode);
            co_await plat::WaitForSeconds(static_cast<float>(audio->catDonationMode.ClipLength()));
        }
        StartKittenDance();
    }
    co_await plat::WaitForSeconds(delay);
    for (Point b : bombs) {
        catDonationComboActive = true;
        BlastMap blast;
        PointList exploded;
        CalculateExplosionPoints(b, blast);  // stays empty when an earlier bomb of this pass took b
        bool reachesAPiece = false;
        for (const auto& [cell, colour] : blast) {
            if (!BoardGrid::Inside(cell)) {
                plat::Log::Write("EXCEPTION: " + std::to_string(cell.x) + "/" + std::to_string(cell.y) +
                                 "is not located in board");
                continue;
            }
            if (getNodeAtPoint(cell).getPiece()) {
                reachesAPiece = true;
                break;
            }
        }
        // A bomb with nothing but blocked cells and the board's edge in reach would wait for a
        // piece there for ever, and the passes with it: it goes off all the same.
        const NodePiece* bomb = getNodeAtPoint(b).getPiece();
        const bool unreachable = bomb && BlastCanNeverHoldAPiece(board, blast);
        if (!reachesAPiece && !unreachable) continue;
        StartRoutine(IncreaseComboCount());
        ExplodePieces(blast, exploded);
        if (const NodePiece* stillThere = getNodeAtPoint(b).getPiece()) {
            StartRoutine(Detonate(b, stillThere->value - 1));
        }
        StartRoutine(ShakeScreen());
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(audio->explosion);
        bombsSetOffAtEnd += 1;
        co_await plat::WaitForSeconds(delay);
    }
    if (gravityPending) runningCoroutine.Stop();
    runningCoroutine = StartRoutine(ApplyGravityToBoard(gravityCoolDown * 0.5f));
    co_await plat::WaitForSeconds(gravityCoolDown * 0.5f);
    // Until the refill and every cascade it brings have settled.
    while (!IsAtRest() || comboCountOnCooldown) co_await plat::WaitForSeconds(kPoll);
    // The combo check adds the pass's points once it sees the pass settled.
    catDonationComboActive = false;
    co_await plat::WaitForSeconds(0.1f);
    ResetComboValues();
    StartRoutine(CatDonationMode(delay, false));
}

// ---------------------------------------------------------------- the kitten

void Match3::StartKittenDance() {
    if (AudioManager* audio = AudioManager::Instance()) {
        views.levelMusic = audio->music.Clip();
        audio->SetMusic(audio->kittenDanceSong);
    }
    if (plat::ViewObject* kitten = views.dancingKitten.get()) kitten->SetActive(true);
}

void Match3::EndKittenDance() {
    plat::ViewObject* kitten = views.dancingKitten.get();
    DancingKitten* dancer = kitten ? kitten->GetComponent<DancingKitten>() : nullptr;
    if (!dancer) {
        GameOver();
        return;
    }
    dancer->EndKittenDance(views.levelMusic, this);
}

// ---------------------------------------------------------------- the result

void Match3::GameOver() {
    if (levelOver_) return;
    levelOver_ = true;
    GameManager* manager = GameManager::Instance();
    ScoreManager* scores = ScoreManager::Instance();
    if (!manager || !scores) return;
    PlayGamesController* games = PlayGamesController::Instance();
    const bool loggedIn = games && games->IsLoggedIn();
    const TwoForms record = RecordLine(scores->CheckIfScoreIsPersonalHighScore(levelID, score), highscore);
    const int previouslyEarnedStars = plat::Prefs().GetInt(keys::LevelStars(levelID));
    int stars = 0;
    AudioManager* audio = AudioManager::Instance();
    plat::AudioSource* sound = audio ? &audio->lose : nullptr;
    if (score >= manager->star1) {
        stars = scores->CheckIfNewStarScore(levelID, score);
        sound = audio ? &audio->win : nullptr;
        scores->CheckIfLastCompletedLevel(manager->levelNumber);
    }
    // Won or lost, every play is posted.
    if (loggedIn) games->PostHighScoreToGPS(score, manager->SelectedLeaderboardKey());
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenGameOverScreen(manager->levelID, stars, previouslyEarnedStars, score, coinsCollected,
                               InCurrentLanguage(record.english, record.german), manager->star3, manager->star2,
                               manager->star1, oldRank, loggedIn);
    }
    if (sound) audio->PlaySoundEffectWithoutMusic(*sound);
}

}  // namespace game
