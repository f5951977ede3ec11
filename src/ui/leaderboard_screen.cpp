/*
 * Shows one chapter at a time, reusing the same level buttons for each. Every enabling reads the
 * saved chapter and runs ChangeSelectedChapter, which moves the highlight, swaps background and
 * title and gives each level button its own leaderboard key; a press then goes to the provided
 * GamesAccount.
 */
#include "ui/leaderboard_screen.h"

#include "audio/audio_manager.h"
#include "platform/store/prefs.h"
#include "progress/saved_keys.h"
#include "records/level_data.h"
#include "ui/games_account.h"

namespace game {
namespace {

void ShowLeaderBoard(const std::string& key) {
    if (GamesAccount* account = GamesAccount::Provider()) account->ShowLeaderBoard(key, true);
}

void SetLook(plat::Button& button, const plat::Sprite& look) {
    if (auto* image = button.GetComponent<plat::Image>()) image->SetSprite(look);
}

}  // namespace

void LeaderboardScreen::OnEnabled() { ChangeSelectedChapter(plat::Prefs().GetInt(keys::kChapter)); }

void LeaderboardScreen::ChangeSelectedChapter(int chapter) {
    // The saved number may lie outside the range: 0 or 9 becomes 1, which keeps index within 0 to
    // 7.
    if (chapter < 1 || chapter > kChapters) chapter = 1;
    const size_t index = static_cast<size_t>(chapter - 1);
    // The old button turns green before the new one turns red, so choosing the same chapter again
    // still ends in red.
    if (selectedChapter) SetLook(*selectedChapter, greenButton);
    selectedChapter = index < chapterSelect.size() ? chapterSelect[index] : nullptr;
    if (selectedChapter) SetLook(*selectedChapter, redButton);
    if (index < chapterBackgrounds.size()) bg->SetSprite(chapterBackgrounds[index]);
    if (titleOfChapter) chapterTitle->SetText(titleOfChapter(chapter));

    const plat::Sprite& look = ReturnLevelIcon(chapter);
    for (size_t j = 0; j < levelSelect.size(); ++j) {
        plat::Button& button = *levelSelect[j];
        SetLook(button, look);
        // Uncleared, a button would also open the leaderboards of chapters chosen before.
        button.ClearListeners();
        // Levels count from 1 while j starts at 0. The listener keeps its own copy of the key, as
        // the press comes after the loop.
        const std::string levelID = LevelData::LevelId(chapter, static_cast<int>(j) + 1);
        button.AddListener(*this, [levelID] { ShowLeaderBoard(levelID); });
        button.AddListener(*this, PlayUIClick);
    }
}

void LeaderboardScreen::ShowChapterHighscore(int i) { ShowLeaderBoard(std::to_string(i)); }

const plat::Sprite& LeaderboardScreen::ReturnLevelIcon(int chapter) const {
    switch (chapter) {
        case 2:
        case 6: return greenLevelIcon;
        case 3:
        case 7: return redLevelIcon;
        case 4:
        case 8: return violetLevelIcon;
        default: return blueLevelIcon;
    }
}

}  // namespace game
