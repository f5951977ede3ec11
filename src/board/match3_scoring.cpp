// The board's turns, combo steps, the points of a move and the star meter.
#include "audio/audio_manager.h"
#include "board/match3.h"
#include "board/score_text.h"
#include "board/scoring.h"
#include "flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "ui/language.h"

namespace game {

void Match3::ReduceTurns() {
    turns -= 1;
    if (views.turnsText) views.turnsText->SetText(std::to_string(turns));
    // The routine waits by itself until the last move has scored, so it can be started while that
    // move is still settling.
    if (turns <= 0) StartRoutine(StartCatdonationMode());
}

// Counts one combo step after a short delay. Meanwhile the cooldown flag holds back CheckForCombo
// and MoveScoredAndAtRest, so the move is not taken for finished before its step is in.
plat::Routine Match3::IncreaseComboCount() {
    comboCountOnCooldown = true;
    co_await plat::WaitForSeconds(0.15f);
    comboCountOnCooldown = false;
    comboCount += 1;
    // The new check takes over from the one still waiting. If both ran on, each would add the
    // points of the same move.
    if (comboCheck.IsRunning() && comboActive) comboCheck.Stop();
    comboCheck = StartRoutine(CheckForCombo());
}

// Reads the counters without clearing them, so it has to be called before ResetComboValues.
int Match3::PointsOfMove() const { return MovePoints(pieceValue, comboCount, piecesCount, explosionCount); }

// Shows the step's pictures, waits for the move to end, then adds its points once. The combo
// picture starts with the second step, the special one comes at steps 3, 6, 9 and so on.
plat::Routine Match3::CheckForCombo() {
    comboActive = true;
    if (comboCount > 1) ActivateComboText();
    if (comboCount % 3 == 0) ActivateSpecialComboText();
    // In the cat donation mode the wait ends with the pass, when CatDonationMode clears its flag,
    // and not when the board comes to rest between two bombs.
    if (catDonationModeActive) {
        while (catDonationComboActive) co_await plat::WaitForSeconds(0.1f);
    } else {
        // A line that a blast clears alone leaves no falling decoration, so input is possible
        // again while its gravity pass and the cascade it brings are still to come: the move is
        // over only when no pass waits and no further step cools down either.
        while (!IsAtRest() || comboCountOnCooldown) co_await plat::WaitForSeconds(0.2f);
    }
    if (views.comboTextScript && views.comboTextScript->viewObject().activeSelf()) views.comboTextScript->Deactivate();
    // No wait stands between adding the points and clearing the flag, so a routine that sees
    // comboActive false finds the score complete.
    AddScore(PointsOfMove());
    comboActive = false;
}

void Match3::ScorePendingMove() {
    // The flag and the running routine are both required, so a step already counted is not counted
    // again.
    const bool stepWaiting = comboCountOnCooldown && comboStep_.IsRunning();
    const bool checkWaiting = comboActive && comboCheck.IsRunning();
    if (!stepWaiting && !checkWaiting) return;
    if (stepWaiting) {
        // A blast leaves no falling decorations, so the board can be at rest again before the
        // move's step has been counted: count it now.
        comboStep_.Stop();
        comboCountOnCooldown = false;
        comboCount += 1;
    }
    // Also needed when only a step was waiting: a check from an earlier step would otherwise add
    // the move's points a second time. With comboCount at 2 and a step waiting, the move scores
    // once, with 3.
    comboCheck.Stop();
    if (views.comboTextScript && views.comboTextScript->viewObject().activeSelf()) views.comboTextScript->Deactivate();
    AddScore(PointsOfMove());
    comboActive = false;
}

const plat::Sprite& Match3::GetComboSprite(int count) const {
    // Count 1 takes entry 0. A count of 0 wraps to a huge index and, like counts beyond the list,
    // falls back to entry 9, so the list needs at least ten sprites.
    size_t index = static_cast<size_t>(count - 1);
    return index < views.comboSprites.size() ? views.comboSprites[index] : views.comboSprites[9];
}

static void ShowPicture(plat::ViewObject* object, const plat::Sprite& sprite) {
    if (!object) return;
    if (!object->activeSelf()) object->SetActive(true);
    if (auto* image = object->GetComponent<plat::Image>()) image->SetSprite(sprite);
}

void Match3::ActivateComboText() { ShowPicture(views.comboTextObject.get(), GetComboSprite(comboCount)); }

void Match3::ActivateSpecialComboText() {
    AudioManager* audio = AudioManager::Instance();
    // soundCount picks both the clip and the picture, so specialSprites must be at least as long
    // as comboClip. After the last clip nothing more is shown until ResetComboValues starts over.
    if (!audio || soundCount >= static_cast<int>(audio->comboClip.size())) return;
    ShowPicture(views.specialTextObject.get(), views.specialSprites[static_cast<size_t>(soundCount)]);
    if (views.specialTextScript) views.specialTextScript->Deactivate();
    audio->PlayComboSoundEffect(soundCount);
    soundCount += 1;
}

// Call it only after the move's points are added: PointsOfMove works from three of these counters.
// The score itself stays.
void Match3::ResetComboValues() {
    soundCount = 0;
    comboCount = 0;
    piecesCount = 0;
    explosionCount = 0;
}

void Match3::ShowScore() {
    if (views.scoreText) views.scoreText->SetText(InCurrentLanguage("SCORE\n", "PUNKTE\n") + std::to_string(score));
}

void Match3::AddScore(int i) {
    score = game::AddPoints(score, i);
    // The log tells a play's score as it grows, for whoever replays or tests it.
    plat::Log::Write("Score: " + std::to_string(score));
    ShowScore();
    // There is no meter before PlaceStarSlider has chosen one, nor when neither place has room;
    // the score text is already up to date by then.
    if (!views.starSlider) return;
    views.starSlider->SetValue(static_cast<float>(score));
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    struct Star {
        bool& lit;
        plat::Handle<plat::ViewObject>& view;
        int threshold;
    };
    // The entries hold references, so lighting a star below sets the board's own flag.
    Star stars[] = {{sliderStar1Active, views.sliderStar1, manager->star1},
                    {sliderStar2Active, views.sliderStar2, manager->star2},
                    {sliderStar3Active, views.sliderStar3, manager->star3}};
    for (Star& star : stars) {
        // A star already lit is skipped, otherwise each later score would enlarge it by another
        // quarter.
        if (star.lit || score <= star.threshold) continue;
        star.lit = true;
        if (plat::ViewObject* view = star.view.get()) {
            view->rect().SetLocalScale(view->rect().localScale() * 1.25f);
            if (auto* image = view->GetComponent<plat::Image>()) image->SetColor({1, 1, 1, 1});
        }
    }
}

plat::Routine Match3::PlaceStarSlider() {
    if (views.topBarPosition) views.topBarPosition->rect().ForceUpdate();
    // Positions are read at the end of the frame, once the layout has placed the views.
    co_await plat::WaitForEndOfFrame();
    auto worldOf = [](const plat::Handle<plat::ViewObject>& o) { return o ? o->rect().position() : plat::Vec2{}; };
    plat::Vec2 T = worldOf(views.topBarPosition), B = worldOf(views.gameBoardTopPosition);
    plat::Vec2 R = worldOf(views.gameBoardRightPosition), E = worldOf(views.screenEdgePosition);
    float aboveBoard = plat::Vec2::Distance(T, B);
    float rightOfBoard = plat::Vec2::Distance(E, R);
    // The place above the board comes first: a gap of 40 there wins even with 50 free at the
    // right. With 20 above and 40 at the right, the vertical meter is used and moved 10 to the
    // left, a quarter of the gap.
    if (aboveBoard > 30.0f && T.y > B.y && views.horizontalStarSlider) {
        views.starSlider = views.horizontalStarSlider;
        views.starSlider->viewObject().SetActive(true);
    } else if (rightOfBoard > 20.0f && E.x > R.x && views.verticalStarSlider) {
        views.starSlider = views.verticalStarSlider;
        views.starSlider->viewObject().SetActive(true);
        plat::Vec2 at = views.starSlider->rect().position();
        views.starSlider->rect().SetPosition({at.x - 0.25f * rightOfBoard, at.y});
    } else {
        views.starSlider = nullptr;
    }
    if (!views.starSlider) co_return;
    // The third star's threshold is the full length of the meter.
    if (GameManager* manager = GameManager::Instance()) views.starSlider->SetMaxValue(static_cast<float>(manager->star3));
    plat::ViewObject& meter = views.starSlider->viewObject();
    // Looked up inside the chosen meter, so AddScore lights the stars the player sees.
    views.sliderStar1 = plat::Handle<plat::ViewObject>(meter.Find("Star1"));
    views.sliderStar2 = plat::Handle<plat::ViewObject>(meter.Find("Star2"));
    views.sliderStar3 = plat::Handle<plat::ViewObject>(meter.Find("Star3"));
}

}  // namespace game
