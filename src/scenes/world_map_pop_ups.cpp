/*
 * Builds the world map's pop-ups for a level, the next chapter and the treasure chest, and the
 * object for review requests. A pop-up template makes its panel with PopUpPanel and lays out
 * titles, texts and buttons on it. The level and chapter pop-ups also add a screen component to
 * the root and store pointers to the child views in it, through which the screen can fill in its
 * values later. Those pointers do not own the views, so the children have to live as long as the
 * screen uses them. Child names are part of the contract, since other code finds views by path.
 */
#include "scenes/world_map_pop_ups.h"

#include "audio/audio_manager.h"
#include "online/iar_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "scenes/leaderboard_template.h"
#include "scenes/pop_up_templates.h"
#include "scenes/reward_buttons.h"
#include "ui/game_flow.h"
#include "ui/level_screen.h"
#include "ui/unlock_chapter_screen.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;
using plat::kit::kBottom;
using plat::kit::kCentre;

// With its centre 210 from the middle, a button of this width spans 30 to 390, inside the half
// width of 440 of an 880 wide panel.
constexpr Vec2 kButtonSize{360.0f, 130.0f};
// Height of the bottom row of buttons, as an offset from the panel's bottom anchor.
constexpr float kButtonRow = 110.0f;

// Keeps the banner narrower than its panel: the 880 wide panels here get 880 - 120 = 760.
float BannerWidth(const ViewObject& panel) { return panel.rect().sizeDelta().x - 120.0f; }

// A centred value text in ink colour with best fit turned on, so a long score or translation can
// adapt to its box. The returned reference lets the caller keep a pointer to the label.
plat::TextLabel& Line(ViewObject& panel, const std::string& name, const std::string& text, Vec2 size, Vec2 offset,
                      float fontSize, plat::TextAnchor alignment = plat::TextAnchor::MiddleCenter) {
    plat::TextLabel& label = kit::ValueLabel(kit::Centred(panel, name, size, offset), text, {fontSize, kit::kInk, alignment});
    label.SetBestFit(true, 28.0f);
    return label;
}

// Keeps the picture's proportions, so the size is a box to fit into and not the exact drawn size.
plat::Image& Picture(ViewObject& panel, const std::string& name, const plat::Sprite& sprite, Vec2 size, Vec2 offset) {
    plat::Image& image = kit::Picture(kit::Centred(panel, name, size, offset), sprite);
    image.SetPreserveAspect(true);
    return image;
}

}  // namespace

plat::ViewTemplate LevelScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "LevelScreen", {880.0f, 1040.0f});
        LevelScreen& screen = root.AddComponent<LevelScreen>();
        screen.titleText = &kit::ValueBanner(panel, "Title", "10-8", BannerWidth(panel));
        // The stars are stored in row order, so the screen's first entry is the leftmost star of
        // the row. A star view has to carry an Image, as it is used without a test.
        for (ViewObject* star : kit::StarRow(panel, "Stars", 3, 180.0f, kCentre, {0.0f, 260.0f})) {
            plat::Image* image = star->GetComponent<plat::Image>();
            // White is the neutral tint, so the star pictures show in their own colours whatever
            // StarRow had set.
            image->SetColor({1, 1, 1, 1});
            screen.stars.push_back(image);
        }
        kit::Label(kit::Centred(panel, "HighscoreTitle", {600.0f, 60.0f}, {0.0f, 110.0f}), {"Your best", "Dein Rekord"},
                   {40.0f, kit::kInk});
        screen.highscoreText = &Line(panel, "Highscore", "0 Points", {600.0f, 90.0f}, {0.0f, 40.0f}, 64.0f);
        // The podium starts with an empty sprite and stands to the right of the score, mirrored by
        // the leaderboard button at -330.
        screen.leaderBoardImage = &Picture(panel, "Podium", plat::Sprite{}, {120.0f, 120.0f}, {330.0f, 60.0f});
        LeaderboardButton(panel, false, kCentre, 120.0f, {-330.0f, 60.0f});

        kit::Label(kit::Centred(panel, "NextTargetTitle", {700.0f, 60.0f}, {0.0f, -80.0f}),
                   {"Next star at", "Nächster Stern ab"}, {40.0f, kit::kInk});
        // One row for the next target: stars in a box of 240 on the left, points in a box of 440
        // on the right. Together they take 680 of the 700, so widening either by more than 20
        // makes them overlap.
        ViewObject& target = kit::Centred(panel, "NextTarget", {700.0f, 100.0f}, {0.0f, -170.0f});
        ViewObject& group = kit::Placed(target, "Stars", {0.0f, 0.5f}, {240.0f, 90.0f});
        screen.requiredStars = &kit::Picture(group, "stars1");
        screen.requiredStars->SetPreserveAspect(true);
        ViewObject& points = kit::Placed(target, "Points", {1.0f, 0.5f}, {440.0f, 100.0f});
        screen.requiredPoints =
            &kit::ValueLabel(points, "9999999 Punkte", {52.0f, kit::kInk, plat::TextAnchor::MiddleLeft});
        screen.requiredPoints->SetBestFit(true, 28.0f);

        PopUpCloseButton(panel, {"Close", "Schließen"}, kit::ButtonKind::No, -210.0f);
        kit::TextButton(panel, "PlayButton", {"Play", "Spielen"}, kit::ButtonKind::Yes, kBottom, kButtonSize,
                        {210.0f, kButtonRow}, [] {
                            PlayUIClick();
                            // The flow is looked up at the tap and not when the view is built, so
                            // the button captures nothing. With no flow present, the tap just
                            // makes its click sound.
                            if (GameFlow* flow = GameFlow::Provider()) flow->StartLevel();
                        });
    };
}

plat::ViewTemplate UnlockChapterScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "UnlockChapterScreen", {880.0f, 820.0f});
        UnlockChapterScreen& screen = root.AddComponent<UnlockChapterScreen>();
        kit::Banner(panel, "Title", {"Next chapter", "Nächstes Kapitel"}, BannerWidth(panel));
        kit::Label(kit::Centred(panel, "Content", {760.0f, 160.0f}, {0.0f, 170.0f}),
                   {"Collect stars to unlock the next chapter. You keep your stars.",
                    "Sammle Sterne, um das nächste Kapitel freizuschalten. Deine Sterne bleiben dir."},
                   {40.0f, kit::kInk})
            .SetBestFit(true, 28.0f);
        // IconCounter returns its parts; the label alone is kept, since the star icon beside it
        // stays the same.
        screen.starsText = kit::IconCounter(panel, "Stars", "starLit", kCentre, {480.0f, 110.0f}, {0.0f, -10.0f},
                                            "999 / 999", {64.0f, kit::kInk, plat::TextAnchor::MiddleLeft})
                               .label;
        // The two pictures the screen can give its unlock button, kept next to the button and its
        // caption.
        screen.greenButton = "buttonGreen";
        screen.redButton = "buttonRed";
        // No action is given here, because the screen binds one at each opening.
        screen.unlockButton = &kit::TextButton(panel, "UnlockButton", {"Unlock", "Freischalten"}, kit::ButtonKind::Yes,
                                               kBottom, kButtonSize, {210.0f, kButtonRow}, nullptr);
        // The caption is the child that TextButton names Label. The screen keeps it apart from the
        // button so that it can change the text.
        screen.buttonText = screen.unlockButton->viewObject().Find("Label")->GetComponent<plat::TextLabel>();
        PopUpCloseButton(panel, {"Close", "Schließen"}, kit::ButtonKind::Other, -210.0f);
    };
}

plat::ViewTemplate ZividirariChestScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "ZividirariChestScreen", {880.0f, 1060.0f});
        kit::Banner(panel, "Title", {"Treasure chest", "Schatztruhe"}, BannerWidth(panel));
        Picture(panel, "Chest", "treasureChest", {360.0f, 300.0f}, {0.0f, 190.0f});
        kit::Label(kit::Centred(panel, "Content", {760.0f, 180.0f}, {0.0f, -70.0f}),
                   {"The cat lord has left a treasure chest for you!",
                    "Der Katzenfürst hat dir eine Schatztruhe hinterlassen!"},
                   {44.0f, kit::kInk})
            .SetBestFit(true, 28.0f);
        // The video button sits at 110 + 180 = 290 from the bottom anchor, in a row of its own
        // above the close button.
        CoinsVideoButton(panel, kBottom, {0.0f, kButtonRow + 180.0f});
        // The offset of 0 puts the button in the middle, as it has no partner beside it in this
        // row.
        PopUpCloseButton(panel, {"Close", "Schließen"}, kit::ButtonKind::No, 0.0f);
    };
}

plat::ViewTemplate ReviewRequestTemplate() {
    return [](ViewObject& root) {
        root.SetName("ReviewRequest");
        // There is nothing to see in this view: the root exists to carry the IARManager component.
        root.AddComponent<IARManager>();
    };
}

}  // namespace game
