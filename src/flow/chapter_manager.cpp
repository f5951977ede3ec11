/*
 * Runs the chapter display of the world map: OnFirstRun corrects the saved chapter, hands it to
 * LoadChapterNumber, then makes the checks that belong to a map start. LoadChapterNumber swaps the
 * page, runs the dialogue and chest checks and fills in the heads-up display. These steps pass
 * progress to each other through saved keys rather than arguments, so the order of saving and
 * checking matters. Where a manager or the display is missing, the step that needs it is skipped.
 */
#include "flow/chapter_manager.h"

#include <algorithm>

#include "flow/chapter_buttons.h"
#include "flow/chapter_rules.h"
#include "flow/game_manager.h"
#include "flow/world_map_ui.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "progress/badges.h"
#include "progress/saved_keys.h"
#include "records/chapter_pages.h"
#include "records/game_content.h"
#include "story/dialogues.h"
#include "ui/language.h"
#include "ui/translated_text.h"
#include "ui/ui_manager.h"

namespace game {

void ChapterManager::OnFirstRun() {
    plat::PrefsStore& store = plat::Prefs();
    int saved = store.GetInt(keys::kChapter);
    if (!ChapterPage::IsChapter(saved)) {
        plat::Log::Write("There is no chapter " + std::to_string(saved) + ": the map opens on chapter 1");
        saved = ChapterPage::kFirstChapter;
    }
    LoadChapterNumber(saved);
    const int lastCompleted = store.GetInt(keys::kLastCompletedLevel);
    // An exact match, not a threshold: with 12 as the last completed level the request is made,
    // with 13 it is not, until 21 is reached.
    if (std::find(std::begin(kReviewLevels), std::end(kReviewLevels), lastCompleted) != std::end(kReviewLevels)) {
        TriggerInAppReviewWidget();
    }
    CheckForPlayedDaysBadge();
}

void ChapterManager::LoadChapterNumber(int i) {
    if (!ChapterPage::IsChapter(i) || static_cast<size_t>(i) > chapters.size()) {
        plat::Log::Write("There is no chapter " + std::to_string(i));
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Saved before the checks below, because CheckForDialogue reads the shown chapter back from
    // this key. Saved later, a dialogue tied to chapter 5 would be judged against the chapter just
    // left.
    plat::Prefs().SetInt(keys::kChapter, i);
    plat::Engine& engine = plat::Engine::Get();
    if (chapter_) engine.Destroy(chapter_.get());
    plat::ViewObject& page = engine.Instantiate(chapters[static_cast<size_t>(i - 1)], ui->mainUI.get(), "Chapter");
    TranslateFixedTexts(page);
    // Behind the heads-up display and the pop-ups.
    page.SetAsFirstSibling();
    chapter_ = plat::Handle<plat::ViewObject>(&page);
    CheckForDialogue();
    CheckForLordZividirariTreasure();
    if (WorldMapUI* hud = WorldMapUI::Instance()) {
        hud->chapterNumber->SetText(InCurrentLanguage("Chapter ", "Kapitel ") + std::to_string(i));
        hud->chapterTitle->SetText(ChapterTitle(i));
    }
    DisplayChapterStars(i - 1);
    for (SecretChapterButton* button : secretChapterButtons) button->RefreshUI();
}

std::string ChapterManager::ChapterTitle(int chapterNumber) {
    return game::ChapterTitle(chapterNumber, GermanIsChosen());
}

void ChapterManager::DisplayChapterStars(int index) {
    WorldMapUI* hud = WorldMapUI::Instance();
    if (!hud) return;
    // Page `index` holds the levels the catalog has for its chapter.
    const std::vector<const LevelData*> levels = Content().levels.Chapter(index + 1);
    int earned = 0;
    for (const LevelData* level : levels) earned += plat::Prefs().GetInt(keys::LevelStars(level->levelID));
    // Eight levels with 17 stars between them read "17 / 24".
    hud->chapterStars->SetText(std::to_string(earned) + " / " + std::to_string(3 * levels.size()));
}

void ChapterManager::CheckForDialogue() {
    plat::PrefsStore& store = plat::Prefs();
    // A missing key must stay distinct from a saved 0: missing makes dialogue 0 due, while 0 means
    // it has been shown and dialogue 1 is next.
    std::optional<int> lastShown;
    if (store.HasKey(keys::kLastShownDialogue)) lastShown = store.GetInt(keys::kLastShownDialogue);
    const std::optional<int> due =
        DueDialogue(lastShown, store.GetInt(keys::kLastCompletedLevel), store.GetInt(keys::kChapter));
    if (!due) return;
    if (Dialogues* dialogues = Dialogues::Provider()) dialogues->StartDialogue(*due);
}

void ChapterManager::CheckForLordZividirariTreasure() {
    GameManager* manager = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!manager || !ui) return;
    plat::PrefsStore& store = plat::Prefs();
    const int collected = store.GetInt(keys::kChestsCollectedToday);
    // With the default 3 and 2, the day's chests need 3, then 5, then 7 level starts. The count
    // goes back to zero after each chest, so the second takes five further starts, not two.
    const int needed = manager->levelsPlayedTillChestAppears + manager->increaseAfterEachChestPerDay * collected;
    if (store.GetInt(keys::kChestLevelCount) < needed) return;
    // Without a video to offer the chest waits for a later chapter display.
    if (!manager->IsAdvertisementReady()) return;
    ui->OpenZividirariChestScreen();
    // Reached only after the chest screen has been opened; the early returns above leave the count
    // alone, so a chest that is due stays due.
    store.SetInt(keys::kChestLevelCount, 0);
    store.SetInt(keys::kChestsCollectedToday, collected + 1);
}

void ChapterManager::TriggerInAppReviewWidget() { plat::Engine::Get().Instantiate(IARObject, &viewObject()); }

void ChapterManager::CheckForPlayedDaysBadge() {
    // Four played days are not enough; five are.
    if (plat::Prefs().GetInt(keys::kPlayedDays) <= kPlayedDaysForBadge) return;
    if (Badges* badges = Badges::Provider()) badges->UnlockBadge(kPlayedDaysBadge);
}

}  // namespace game
