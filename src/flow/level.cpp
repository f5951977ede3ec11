/*
 * Drives one level's button, which is locked, unlockable or unlocked. CheckLevelStatus picks the
 * state from the saved progress and gives the button the matching click handler. Clicking an
 * unlockable level saves it as unlocked, runs the check again and goes on to the level screen, as
 * a click on an unlocked one does. SetLevel has to come before OnFirstRun, which builds its saved
 * keys and the previous level from that data.
 */
#include "flow/level.h"

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "progress/saved_keys.h"
#include "ui/language.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

constexpr const char* kAlwaysUnlocked = "1-1";

}  // namespace

void Level::SetLevel(LevelData level) {
    data_ = std::move(level);
    viewObject().SetName(data_.levelID);
}

void Level::OnFirstRun() {
    button_ = GetComponent<plat::Button>();
    highscore_ = plat::Prefs().GetInt(keys::LevelBestScore(data_.levelID));
    CalculatePreviousLevelNumber();
    CheckLevelStatus();
}

// For chapter 2, level 3 this gives chapter 2, level 2; for chapter 2, level 1 it steps back to
// chapter 1 and, with the default length, level 8. Level "1-1" has no real predecessor, but
// CheckLevelStatus returns before using the result for it.
void Level::CalculatePreviousLevelNumber() {
    int chapter = data_.chapter;
    int level = data_.level - 1;
    if (level < 1) {
        GameManager* manager = GameManager::Instance();
        chapter -= 1;
        level = manager ? manager->chapterLength : 8;
    }
    previousLevel_ = LevelData::LevelId(chapter, level);
    previousLevelNumber_ = LevelData::LevelNumber(chapter, level);
}

void Level::CheckLevelStatus() {
    plat::PrefsStore& store = plat::Prefs();
    // This method runs again after an unlock; without clearing, the unlockable handler would stay
    // and fire beside the unlocked one.
    button_->ClearListeners();
    button_->AddListener(*this, PlayUIClick);
    if (store.GetInt(keys::LevelUnlocked(data_.levelID)) == 1 || data_.levelID == kAlwaysUnlocked) {
        button_->AddListener(*this, [this] { UnlockedLevelClicked(); });
        UnlockLevel();
        return;
    }
    // Reaching the previous level is enough: if its number is 8, a last completed 8 makes this
    // level unlockable and 7 leaves it locked.
    if (store.GetInt(keys::kLastCompletedLevel) < previousLevelNumber_) {
        button_->AddListener(*this, [this] { LockedLevelClicked(); });
        return;
    }
    button_->AddListener(*this, [this] { UnlockableLevelClicked(); });
    plat::ViewObject* badge = viewObject().child(kLockBadge);
    if (UIManager* ui = UIManager::Instance()) badge->GetComponent<plat::Image>()->SetSprite(ui->levelUnlockable);
    if (auto* animator = badge->GetComponent<plat::Animator>()) animator->SetTrigger(kUnlockableTrigger);
}

void Level::UnlockLevel() {
    viewObject().child(kLockBadge)->SetActive(false);
    plat::ViewObject* row = viewObject().child(kStarRow);
    row->SetActive(true);
    const int stars = StarsEarned();
    plat::Log::Write(std::to_string(stars));
    UIManager* ui = UIManager::Instance();
    for (size_t i = 0; ui && i < row->childCount(); ++i) {
        // The row fills from its first child: two stars change children 0 and 1 and leave the
        // third as it was.
        if (static_cast<int>(i) < stars) row->child(i)->GetComponent<plat::Image>()->SetSprite(ui->star);
    }
    // Already 1 for most callers' cases, but "1-1" gets here without a saved key and receives it
    // now.
    plat::Prefs().SetInt(keys::LevelUnlocked(data_.levelID), 1);
}

void Level::LockedLevelClicked() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenInfoScreen(data_.levelID + InCurrentLanguage(" locked", " gesperrt"),
                       InCurrentLanguage("Complete Level " + previousLevel_ + " to unlock this Level",
                                         "Beende Level " + previousLevel_ + " um dieses Level frei zu schalten"),
                       ui->lockSymbol, false);
}

void Level::UnlockedLevelClicked() { OpenLevelScreen(); }

void Level::UnlockableLevelClicked() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(audio->levelUnlocked);
    // Must be saved before CheckLevelStatus, which reads this key to switch the button to its
    // unlocked state.
    plat::Prefs().SetInt(keys::LevelUnlocked(data_.levelID), 1);
    CheckLevelStatus();
    OpenLevelScreen();
}

void Level::OpenLevelScreen() {
    GameManager* manager = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!manager || !ui) return;
    // Selects the level before its screen opens, because GameManager::StartLevel takes no level
    // and relies on the selected one.
    manager->SetLevelStats(data_);
    ui->OpenLevelScreen(data_.levelID, StarsEarned(), highscore_, data_.star3, data_.star2, data_.star1);
}

int Level::StarsEarned() const { return plat::Prefs().GetInt(keys::LevelStars(data_.levelID)); }

}  // namespace game
