/*
 * Builds the leaderboard pop-up and, separately, the round button for leaderboards. The template
 * hands back a builder; run on a root, it lays out the panel, puts a LeaderboardScreen on the root
 * and fills that component's fields with the title label, the sprite names, the picture and the
 * lists of buttons. The chapter buttons call back into the component with their number, while the
 * level buttons start without an action. The component must be added before the two helpers run,
 * because they write into it and the chapter callbacks keep a reference to it.
 */
#include "scenes/leaderboard_template.h"

#include <string>

#include "audio/audio_manager.h"
#include "flow/chapter_manager.h"
#include "flow/chapter_rules.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "platform/ui/rect_mask.h"
#include "scenes/pop_up_templates.h"
#include "ui/leaderboard_button.h"
#include "ui/leaderboard_screen.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;
using plat::kit::kCentre;

constexpr Vec2 kPanelSize{960.0f, 1480.0f};
// As wide as the chapter's picture may be drawn, whole, without leaving the canvas.
constexpr Vec2 kBackgroundArea{776.0f, 500.0f};
// Four level buttons span 3 * 190 + 150 = 720 units, which leaves 28 free on each side of the
// 776-wide band. Widening the pitch or the buttons beyond that lets the mask cut into the outer
// ones.
constexpr int kPerRow = 4;
constexpr float kLevelSize = 150.0f;
constexpr float kLevelPitch = 190.0f;
constexpr Vec2 kChapterButtonSize{190.0f, 110.0f};
constexpr float kChapterPitch = 210.0f;
constexpr Vec2 kSecretButtonSize{400.0f, 110.0f};

// Column k of a row of four, centred.
float Column(int k, float pitch) { return (static_cast<float>(k) - 1.5f) * pitch; }

// A band across the middle of the chapter's picture with its eight level buttons on it, bound
// whenever a chapter is chosen.
void LevelButtons(ViewObject& panel, LeaderboardScreen& screen) {
    ViewObject& area = kit::Centred(panel, "Background", kBackgroundArea, {0.0f, 260.0f});
    area.AddComponent<plat::RectMask>();
    // 776 * 1920 / 1080 is about 1380, far taller than the 500 of the band, so the mask on the
    // area leaves just the picture's middle showing.
    const float pictureHeight = kBackgroundArea.x * 1920.0f / 1080.0f;  // the pictures are the canvas's shape
    screen.bg = &kit::Picture(kit::Centred(area, "Picture", {kBackgroundArea.x, pictureHeight}), "background1");
    // The count of levels comes from kChapters too, so this constant sizes both grids. Each has
    // two rows of four: a ninth entry (j = 8) would get column 0 of the lower row, exactly where j
    // = 4 already sits.
    for (int j = 0; j < LeaderboardScreen::kChapters; ++j) {
        const Vec2 at{Column(j % kPerRow, kLevelPitch), j < kPerRow ? 115.0f : -115.0f};
        ViewObject& level = kit::Centred(area, "Level" + std::to_string(j + 1), {kLevelSize, kLevelSize}, at);
        // Pushed in level order, so index j in levelSelect belongs to the button labelled j + 1.
        screen.levelSelect.push_back(&kit::PictureButton(level, "levelIconBlue", nullptr));
        kit::ValueLabel(kit::Filling(level, "Label"), std::to_string(j + 1), {64.0f, kit::kOnButton});
    }
}

void ChapterButtons(ViewObject& panel, LeaderboardScreen& screen) {
    kit::Label(kit::Centred(panel, "ChaptersTitle", {820.0f, 60.0f}, {0.0f, -30.0f}), {"Chapters", "Kapitel"},
               {40.0f, kit::kInk});
    for (int c = 1; c <= LeaderboardScreen::kChapters; ++c) {
        const int k = c - 1;
        const Vec2 at{Column(k % kPerRow, kChapterPitch), k < kPerRow ? -120.0f : -250.0f};
        const std::string number = std::to_string(c);
        screen.chapterSelect.push_back(&kit::TextButton(panel, "Chapter" + number, {number, number},
                                                        kit::ButtonKind::Yes, kCentre, kChapterButtonSize, at,
                                                        [&screen, c] {
                                                            screen.ChangeSelectedChapter(c);
                                                            PlayUIClick();
                                                        }));
    }
    // These two go to ShowChapterHighscore instead of ChangeSelectedChapter and are not added to
    // chapterSelect, so that list holds the numbered chapters alone. At 400 wide and 215 off
    // centre they leave a gap of 30 between them.
    for (int secret : {9, 10}) {
        const float x = secret == 9 ? -215.0f : 215.0f;
        kit::TextButton(panel, "SecretChapter" + std::to_string(secret),
                        {ChapterTitle(secret, false), ChapterTitle(secret, true)}, kit::ButtonKind::Other, kCentre,
                        kSecretButtonSize, {x, -400.0f}, [&screen, secret] {
                            screen.ShowChapterHighscore(secret);
                            PlayUIClick();
                        });
    }
}

}  // namespace

plat::ViewTemplate LeaderboardScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "LeaderboardScreen", kPanelSize);
        LeaderboardScreen& screen = root.AddComponent<LeaderboardScreen>();
        kit::Banner(panel, "Banner", {"Leaderboards", "Bestenlisten"}, kPanelSize.x - 120.0f);
        ViewObject& title = kit::Centred(panel, "ChapterTitle", {820.0f, 80.0f}, {0.0f, 575.0f});
        screen.chapterTitle = &kit::ValueLabel(title, "VERZAUBERTER WALD", {56.0f, kit::kInk});
        screen.chapterTitle->SetBestFit(true, 30.0f);
        screen.titleOfChapter = [](int chapter) { return ChapterManager::ChapterTitle(chapter); };
        // The list starts with background1 at index 0, so chapter c is found at c - 1.
        for (int c = 1; c <= LeaderboardScreen::kChapters; ++c) {
            screen.chapterBackgrounds.push_back("background" + std::to_string(c));
        }
        screen.redButton = "buttonRed";
        screen.greenButton = "buttonGreen";
        screen.greenLevelIcon = "levelIconGreen";
        screen.redLevelIcon = "levelIconRed";
        screen.blueLevelIcon = "levelIconBlue";
        screen.violetLevelIcon = "levelIconViolet";
        LevelButtons(panel, screen);
        ChapterButtons(panel, screen);
        PopUpCloseButton(panel, {"Close", "Schließen"}, kit::ButtonKind::No, 0.0f);
    };
}

// The button gets no action of its own; the LeaderBoardButton component on the same object carries
// the choice between general and level leaderboard in its flag.
void LeaderboardButton(ViewObject& parent, bool general, Vec2 anchor, float size, Vec2 offset) {
    kit::IconButton(parent, "LeaderboardButton", "iconLeaderboard", kit::ButtonKind::Other, anchor, size, offset,
                    nullptr)
        .viewObject()
        .AddComponent<LeaderBoardButton>()
        .generalLeaderboard = general;
}

}  // namespace game
