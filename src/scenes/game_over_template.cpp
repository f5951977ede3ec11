/*
 * Lays out the results pop-up of a level and wires it to its screen component. The template
 * creates the panel, puts a GameOverScreen on the root and gives it the address of each view it
 * has to change, while the texts set here are placeholders until it does. Offsets are measured
 * from the panel's centre, so larger y values lie higher. The two buttons act through the game
 * manager and the game flow, which are looked up at the moment of the click.
 */
#include "scenes/game_over_template.h"

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "scenes/leaderboard_template.h"
#include "scenes/pop_up_templates.h"
#include "ui/game_flow.h"
#include "ui/game_over_screen.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;
using plat::kit::kCentre;

constexpr Vec2 kPanelSize{920.0f, 1320.0f};

// The reference returned belongs to a component in the tree, so callers may keep its address for
// as long as the panel lives.
plat::TextLabel& Line(ViewObject& panel, const std::string& name, const std::string& text, Vec2 size, Vec2 offset,
                      float fontSize) {
    ViewObject& o = kit::Centred(panel, name, size, offset);
    plat::TextLabel& label = kit::ValueLabel(o, text, {fontSize, kit::kInk});
    label.SetBestFit(true, 28.0f);
    return label;
}

}  // namespace

plat::ViewTemplate GameOverScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "GameOverScreen", kPanelSize);
        GameOverScreen& screen = root.AddComponent<GameOverScreen>();
        screen.bannerTitle = &kit::ValueBanner(panel, "Banner", "Game Over", 820.0f);
        screen.titleText = &Line(panel, "Level", "1-1", {700.0f, 90.0f}, {0.0f, 450.0f}, 64.0f);
        for (ViewObject* star : kit::StarRow(panel, "Stars", 3, 200.0f, kCentre, {0.0f, 280.0f})) {
            plat::Image* image = star->GetComponent<plat::Image>();
            // Full white and opaque, whatever tint the row gave its stars.
            image->SetColor({1, 1, 1, 1});
            // Keeps the row's order, so entry 0 is the first star StarRow returns.
            screen.stars.push_back(image);
        }
        screen.scoreText = &Line(panel, "Score", "0", {560.0f, 130.0f}, {0.0f, 110.0f}, 110.0f);
        ViewObject& podium = kit::Centred(panel, "Podium", {140.0f, 140.0f}, {340.0f, 110.0f});
        screen.leaderBoardImage = &kit::Picture(podium, plat::Sprite{});
        screen.leaderBoardImage->SetPreserveAspect(true);
        // Hidden after its image has been stored; the screen can still reach the picture through
        // that pointer. The leaderboard button mirrors this slot on the other side of the score.
        podium.SetActive(false);
        LeaderboardButton(panel, false, kCentre, 130.0f, {-340.0f, 110.0f});
        screen.highscoreText = &Line(panel, "Record", "Record: 0", {820.0f, 120.0f}, {0.0f, -30.0f}, 48.0f);
        screen.coinsText = kit::IconCounter(panel, "Coins", "iconCoin", kCentre, {320.0f, 80.0f}, {0.0f, -150.0f},
                                            "+ 0", {56.0f, kit::kInk, plat::TextAnchor::MiddleLeft})
                               .label;
        // The stars take 240 on the left and the points 500 on the right, which leaves 20 of the
        // 760 between them.
        ViewObject& target = kit::Centred(panel, "NextTarget", {760.0f, 100.0f}, {0.0f, -280.0f});
        ViewObject& group = kit::Placed(target, "Stars", {0.0f, 0.5f}, {240.0f, 100.0f});
        screen.requiredStars = &kit::Picture(group, "starLit");
        screen.requiredStars->SetPreserveAspect(true);
        ViewObject& points = kit::Placed(target, "Points", {1.0f, 0.5f}, {500.0f, 100.0f});
        screen.requiredPoints = &kit::ValueLabel(points, "0 Points", {52.0f, kit::kInk, plat::TextAnchor::MiddleLeft});
        // Not stored in the screen, so nothing there switches it off. At 210 either side of the
        // centre and 360 wide, the two buttons stand 60 apart.
        kit::TextButton(panel, "MapButton", {"Map", "Karte"}, kit::ButtonKind::Other, kCentre, {360.0f, 140.0f},
                        {-210.0f, -520.0f}, [] {
                            PlayUIClick();
                            // Without a game manager the click makes its sound and nothing else
                            // happens.
                            if (GameManager* manager = GameManager::Instance()) manager->LoadWorldMap();
                        });
        // Stored so that the screen can control whether the player may go on.
        screen.playButton = &kit::TextButton(panel, "PlayButton", {"Play", "Spielen"}, kit::ButtonKind::Yes, kCentre,
                                             {360.0f, 140.0f}, {210.0f, -520.0f}, [] {
                                                 PlayUIClick();
                                                 if (GameFlow* flow = GameFlow::Provider()) flow->StartLevel();
                                             });
    };
}

}  // namespace game
