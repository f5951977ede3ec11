#pragma once
// The authored content the game runs on, loaded and checked once at start-up.
#include <string>

#include "records/badge_list.h"
#include "records/board_settings.h"
#include "records/chapter_pages.h"
#include "records/dialogue_content.h"
#include "records/game_settings.h"
#include "records/leaderboard_ids.h"
#include "records/level_data.h"
#include "records/notification_texts.h"
#include "records/player_settings.h"
#include "records/store_items.h"
#include "records/story_slides.h"
#include "records/tutorial_steps.h"

namespace game {

struct GameContent {
    LevelCatalog levels;
    ChapterPages chapters;
    BoardSettings board;
    PlayerSettings player;
    StoreCatalog store;
    NotificationTexts notifications;
    GameSettings game;
    LeaderboardIds leaderboards;
    BadgeList badges;
    StorySlides story;
    DialogueContent dialogues;
    TutorialSteps tutorial;
};

// Reads every content file from the content folder; "" when all is well, else one line naming
// the file, the entry and the field.
std::string LoadContent();
const GameContent& Content();

}  // namespace game
