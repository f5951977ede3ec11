#include "scenes/world_map_scene.h"

#include "audio/audio_manager.h"
#include "flow/chapter_buttons.h"
#include "flow/chapter_manager.h"
#include "flow/scene_buttons.h"
#include "flow/world_map_ui.h"
#include "platform/audio/clip_library.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/kit.h"
#include "profile/profile_buttons.h"
#include "records/chapter_pages.h"
#include "records/game_content.h"
#include "scenes/chapter_page_template.h"
#include "scenes/leaderboard_template.h"
#include "scenes/level_views.h"
#include "scenes/world_map_pop_ups.h"
#include "store/store_buttons.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;
using plat::kit::kTop;

constexpr float kIconSize = 104.0f;
// The secret chapters' buttons stand between the page's chapter arrows.
constexpr float kSecretButtonRow = 1810.0f;
constexpr Vec2 kSecretButtonSize{300.0f, 120.0f};
constexpr float kSecretButtonPitch = 314.0f;
constexpr float kShopButtonSize = 130.0f;
constexpr float kShopButtonX = 440.0f;  // from the middle
constexpr float kShopButtonY = 520.0f;
constexpr float kLeaderboardButtonSize = 110.0f;
constexpr float kLeaderboardButtonX = 470.0f;  // from the middle

// The upper band: the way back to the menu, the player's icon and name, the total of stars; the
// lower band is the one every scene's bar shares.
void Bar(ViewObject& hud, WorldMapUI& map) {
    ViewObject& bar = hud.AddChild("Bar");
    bar.rect().Place(kTop, kTop, {top_bar::kBarWidth, top_bar::kBarHeight}, {});
    kit::Picture(bar, "topBar", true);
    const float band = top_bar::kUpperBand;
    kit::IconButton(bar, "MainMenuButton", "iconExit", kit::ButtonKind::No, {0.0f, 1.0f}, kIconSize, {76.0f, -band},
                    nullptr)
        .viewObject()
        .AddComponent<OpenMainMenuButton>();
    // The player's icon and name open the profile: one tap area under both.
    ViewObject& profile = At(bar, "ProfileButton", {385.0f, band}, {500.0f, 124.0f});
    kit::Fill(profile, plat::Color::Hex(0xffffff, 0.0f), true);
    profile.AddComponent<plat::Button>();
    profile.AddComponent<PlayerProfileButton>();
    ViewObject& icon = At(bar, "ProfileIcon", {200.0f, band}, {kIconSize, kIconSize});
    kit::Picture(icon, "kitten").SetPreserveAspect(true);
    map.profileImage = &icon;
    ViewObject& name = At(bar, "PlayerName", {445.0f, band}, {360.0f, 80.0f});
    map.playerNameText = &kit::ValueLabel(name, "", {44.0f, kit::kInk, plat::TextAnchor::MiddleLeft});
    map.playerNameText->SetBestFit(true, 28.0f);
    map.starsText = kit::IconCounter(bar, "Stars", "starLit", {0.0f, 1.0f}, {210.0f, 64.0f},
                                     {top_bar::kRightColumn, -band}, "0",
                                     {44.0f, kit::kInk, plat::TextAnchor::MiddleLeft})
                        .label;
    HeartsAndCoins resources = BuildHeartsAndCoins(bar);
    map.hearts = resources.hearts;
    map.heartsTimer = resources.heartsTimer;
    map.coins = resources.coins;
}

// The chapter shown: its number, title and the stars earned in it.
void ChapterPanel(ViewObject& hud, WorldMapUI& map) {
    ViewObject& panel = kit::Panel(hud, "ChapterPanel", kTop, {1020.0f, 150.0f}, {0.0f, -350.0f});
    // The number over the title, both left of the chapter's stars.
    ViewObject& number = kit::Centred(panel, "Number", {640.0f, 50.0f}, {-150.0f, 36.0f});
    map.chapterNumber = &kit::ValueLabel(number, "Kapitel 10", {34.0f, kit::kInk});
    ViewObject& title = kit::Centred(panel, "Title", {640.0f, 76.0f}, {-150.0f, -20.0f});
    map.chapterTitle = &kit::ValueLabel(title, "VERZAUBERTER WALD", {56.0f, kit::kInk});
    map.chapterTitle->SetBestFit(true, 30.0f);
    map.chapterStars = kit::IconCounter(panel, "Stars", "starLit", {1.0f, 0.5f}, {240.0f, 64.0f}, {-150.0f, 0.0f},
                                        "24 / 24", {40.0f, kit::kInk, plat::TextAnchor::MiddleLeft})
                           .label;
}

// One bought secret chapter's button, hidden until the chapter is bought.
void SecretChapter(ViewObject& hud, WorldMapUI& map, const Item& item, int chapter, float x) {
    ViewObject& holder = At(hud, "SecretChapter" + std::to_string(chapter), {x, kSecretButtonRow}, kSecretButtonSize);
    plat::Button& button = kit::TextButton(holder, "Button", {"Chapter 10", "Kapitel 10"}, kit::ButtonKind::Other,
                                           {0.5f, 0.5f}, kSecretButtonSize, {0.0f, 0.0f}, nullptr);
    SecretChapterButton& secretButton = button.viewObject().AddComponent<SecretChapterButton>();
    secretButton.loadChapterNumber = chapter;
    secretButton.buttonText = button.viewObject().Find("Label")->GetComponent<plat::TextLabel>();
    // A chapter's name on one line, smaller if need be.
    secretButton.buttonText->SetWrap(false);
    holder.SetActive(false);
    map.secretChapters.push_back(item);
    map.secretChapterObjects.push_back(&holder);
}

}  // namespace

void BuildWorldMapHud(ViewObject& hud) {
    hud.rect().Stretch();
    WorldMapUI& map = hud.AddComponent<WorldMapUI>();
    map.defaultProfileIcon = "kitten";
    Bar(hud, map);
    ChapterPanel(hud, map);
    // The store, under the chapter's panel on the right, clear of every page's path.
    kit::IconButton(hud, "ShopButton", "iconStore", kit::ButtonKind::Other, kTop, kShopButtonSize,
                    {kShopButtonX, -kShopButtonY}, nullptr)
        .viewObject()
        .AddComponent<OpenShopButton>();
    // The leaderboards, opposite the store and a little smaller, clear of the plates pages 3 and 7
    // have high on their left.
    LeaderboardButton(hud, true, kTop, kLeaderboardButtonSize, {-kLeaderboardButtonX, -kShopButtonY});
    // The store's chapter items are the secret chapters in order, from the one after the last regular.
    const std::vector<Item>& secrets = Content().store.levels;
    float x = 540.0f - kSecretButtonPitch * 0.5f * (static_cast<float>(secrets.size()) - 1.0f);
    for (size_t k = 0; k < secrets.size(); ++k) {
        SecretChapter(hud, map, secrets[k], ChapterPage::kLastRegularChapter + 1 + static_cast<int>(k), x);
        x += kSecretButtonPitch;
    }
}

void BuildWorldMapScene() {
    plat::Engine& engine = plat::Engine::Get();
    engine.CreateRoot("Music").AddComponent<Music>(plat::LoadClip("musicWorldMap"));

    ViewObject& ui = engine.CreateRoot("MainUI");
    ui.SetTag("MainUI");
    ui.AddComponent<plat::Canvas>();
    ViewObject& hud = ui.AddChild("HUD");
    BuildWorldMapHud(hud);

    ChapterManager& chapters = engine.CreateRoot("ChapterManager").AddComponent<ChapterManager>();
    chapters.IARObject = ReviewRequestTemplate();
    for (int chapter = ChapterPage::kFirstChapter; chapter <= ChapterPage::kLastChapter; ++chapter) {
        chapters.chapters.push_back(ChapterPageTemplate(chapter));
    }
    std::vector<SecretChapterButton*> secretButtons;
    hud.GetComponentsInChildren(secretButtons);
    chapters.secretChapterButtons = secretButtons;
}

}  // namespace game
