/*
 * Sets up the buttons that switch chapter pages, from the saved current chapter, unlocked chapter
 * and last completed level. The next-chapter and secret-chapter buttons rebuild their look and
 * click handlers whenever they are enabled, so they follow progress made in between. The chapter
 * changes themselves go through ShowChapter to the chapter manager. A locked next-chapter button
 * hands itself to the unlock pop-up through the ChapterUnlock interface, and UnlockChapter then
 * saves the progress and refreshes the button.
 */
#include "flow/chapter_buttons.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "flow/chapter.h"
#include "flow/chapter_manager.h"
#include "platform/store/prefs.h"
#include "progress/saved_keys.h"
#include "records/chapter_pages.h"
#include "ui/language.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

void ShowChapter(int chapter) {
    if (ChapterManager* manager = ChapterManager::Instance()) manager->LoadChapterNumber(chapter);
}

int Saved(const char* key) { return plat::Prefs().GetInt(key); }

std::string ChapterName(int chapter) { return InCurrentLanguage("Chapter ", "Kapitel ") + std::to_string(chapter); }

}  // namespace

// ---------------------------------------------------------------- next chapter

void NextChapterButton::RefreshButtonUI() {
    button_ = GetComponent<plat::Button>();
    auto show = [this](const plat::Sprite& look) {
        spriteObject->SetActive(true);
        spriteObject->GetComponent<plat::Image>()->SetSprite(look);
        button_->SetInteractable(true);
    };
    Chapter* page = Chapter::Containing(viewObject());
    // 0 stands for no page or a page without levels; the check below requires more than 0, so such
    // a button is not offered for unlocking.
    const int lastLevel = page && !page->levels.empty() ? page->levels.back()->data().levelNumber : 0;
    // With chapter 3 current and 4 unlocked the way on is open, whatever levels are completed.
    // With both at 3, the page's last level decides whether unlocking is offered.
    if (Saved(keys::kChapter) < Saved(keys::kUnlockedChapter)) {
        show(buttonUnlocked);
        unlocked_ = true;
    } else if (lastLevel > 0 && Saved(keys::kLastCompletedLevel) >= lastLevel) {
        // The locked look is clickable too, since the click is what opens the unlock pop-up.
        show(buttonLocked);
    }
    // This runs at every showing, so the old handlers must go first; otherwise one click would
    // play the sound several times and could still open the pop-up after unlocking.
    button_->ClearListeners();
    button_->AddListener(*this, PlayUIClick);
    if (unlocked_) {
        button_->AddListener(*this, [this] { LoadNextChapter(); });
    } else {
        button_->AddListener(*this, [this] {
            if (UIManager* ui = UIManager::Instance()) ui->OpenUnlockChapterScreen(*button_, starsRequired);
        });
    }
}

// The current chapter is read at the click, not when the handler was added.
void NextChapterButton::LoadNextChapter() { ShowChapter(Saved(keys::kChapter) + 1); }

void NextChapterButton::UnlockChapter() {
    UIManager* ui = UIManager::Instance();
    // Without the UI manager nothing is unlocked or saved, so progress never changes without the
    // message that tells of it.
    if (!ui) return;
    ui->ClosePopUp();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(audio->win);
    unlocked_ = true;
    // Chapters past the last regular one are bought, never unlocked with stars.
    const int unlockedChapter = std::min(Saved(keys::kUnlockedChapter) + 1, ChapterPage::kLastRegularChapter);
    plat::Prefs().SetInt(keys::kUnlockedChapter, unlockedChapter);
    ui->OpenInfoScreen(InCurrentLanguage("Congrats!", "Glückwunsch!"),
                       InCurrentLanguage("You have unlocked a new chapter.", "Du hast ein neues Kapitel freigeschalten."),
                       ui->lockSymbol, false);
    // Replaces the handler that opens the pop-up with the one that loads the next chapter, so the
    // button works at once without being shown again.
    RefreshButtonUI();
}

// Only explains the refusal: the saved progress and the button's handlers stay as they are, so the
// player can try again.
void NextChapterButton::ChapterLocked() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->ClosePopUp();
    const std::string stars = std::to_string(starsRequired);
    ui->OpenInfoScreen(InCurrentLanguage("Insufficient stars", "Zu wenig Sterne"),
                       InCurrentLanguage("Sorry, but you need " + stars + " Stars to unlock the next chapter",
                                         "Tut mir Leid , aber du brauchst " + stars +
                                             " Sterne um das nächste Kapitel frei zu schalten."),
                       ui->lockSymbol, false);
}

// ---------------------------------------------------------------- previous chapter

void PreviousChapterButton::OnFirstRun() {
    // The handlers are added once and need no refresh, because OnClick works out its target from
    // the saved chapter each time.
    plat::Button* button = GetComponent<plat::Button>();
    button->AddListener(*this, [this] { OnClick(); });
    button->AddListener(*this, PlayUIClick);
}

// The chapter manager refuses a chapter before the first, and no first page has this button.
void PreviousChapterButton::OnClick() { ShowChapter(Saved(keys::kChapter) - 1); }

// ---------------------------------------------------------------- secret chapters

void SecretChapterButton::RefreshUI() {
    plat::Button* button = GetComponent<plat::Button>();
    button->ClearListeners();
    button->AddListener(*this, PlayUIClick);
    const int unlockedChapter = Saved(keys::kUnlockedChapter);
    // On another chapter's page the button leads to the secret one: with loadChapterNumber 9 and
    // chapter 4 current, it reads "Chapter 9" in English and opens 9.
    if (Saved(keys::kChapter) != loadChapterNumber) {
        buttonText->SetText(ChapterName(loadChapterNumber));
        button->AddListener(*this, [this] { ShowChapter(loadChapterNumber); });
    } else if (unlockedChapter > ChapterPage::kLastRegularChapter - 1) {
        // From the secret chapter's own page the way back stops at the last regular chapter, even
        // if the saved unlocked number is higher.
        buttonText->SetText(ChapterName(ChapterPage::kLastRegularChapter));
        button->AddListener(*this, [] { ShowChapter(ChapterPage::kLastRegularChapter); });
    } else {
        // With fewer chapters unlocked, the way back leads to the furthest unlocked one. The label
        // takes the number read at this refresh, while the click reads it again.
        buttonText->SetText(ChapterName(unlockedChapter));
        button->AddListener(*this, [] { ShowChapter(Saved(keys::kUnlockedChapter)); });
    }
}

}  // namespace game
