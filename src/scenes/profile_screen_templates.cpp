// The profile pop-up and the change-icon pop-up opened from it.
#include <iterator>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"
#include "profile/player_icon_choice.h"
#include "profile/profile_screen.h"
#include "scenes/badge_templates.h"
#include "scenes/pop_up_templates.h"
#include "scenes/profile_templates.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;
using kit::kBottom;
using kit::kTop;

// Both panels are wider than the content laid out on them; the offsets below count from the
// panel's middle, so a change of size here moves the edges but not the parts.
constexpr Vec2 kProfilePanel{980, 1720};
constexpr Vec2 kIconChoicePanel{940, 1100};
constexpr Vec2 kAnswerSize{320, 130};
constexpr float kButtonRow = 110.0f;  // the centre of a panel's buttons above its lower edge
constexpr Vec2 kStatSize{290, 150};
// Columns -1, 0 and 1 put the boxes at x -310, 0 and 310. Being 290 wide, they keep 20 between
// them and span 910 of the panel's 980, so a fourth would not fit.
constexpr float kStatPitch = 310.0f;
constexpr int kBadgeColumns = 4;
constexpr float kBadgePitch = 215.0f;
constexpr float kChoiceIconSize = 180.0f;
// Slots 180 wide keep 30 between them. The store's four take 3 * 210 + 180 = 810 of the panel's
// 940; a fifth in that row would need 1020.
constexpr float kChoiceIconPitch = 210.0f;

float BannerWidth(Vec2 panel) { return panel.x - 120.0f; }

// The icon shown large on a round plate; its picture is the object's image.
ViewObject& BigIcon(ViewObject& panel, const std::string& name, float size, Vec2 offset) {
    // The plate gets the suffixed name and the icon the plain one, so "PlayerIcon" lies at
    // "Panel/PlayerIconPlate/PlayerIcon". The paths in the registration below rely on this.
    ViewObject& plate = kit::Centred(panel, name + "Plate", {size, size}, offset);
    kit::Picture(plate, "levelPlate");
    ViewObject& icon = kit::Centred(plate, name, {size * 0.8f, size * 0.8f});
    // The first icon shows until the picture is changed through the returned object, which is the
    // icon and not its plate.
    kit::Picture(icon, kProfileIcons[0].picture).SetPreserveAspect(true);
    return icon;
}

// A count of the player's progress: its caption over its value, on a small panel.
plat::TextLabel& Stat(ViewObject& panel, const std::string& name, const kit::Wording& caption, int column) {
    ViewObject& box = kit::Panel(panel, name, kit::kCentre, kStatSize, {kStatPitch * static_cast<float>(column), 330});
    kit::Label(kit::Placed(box, "Caption", kTop, {250, 56}, {0, -18}), caption, {.size = 34.0f, .bold = false});
    // The value starts empty; the caller keeps the returned label in the ProfileScreen, and the
    // text is set through that pointer.
    return kit::ValueLabel(kit::Placed(box, "Value", kBottom, {250, 70}, {0, 18}), "", {.size = 48.0f});
}

// Twelve badge slots, four to a row, filled a page at a time.
void BadgeSlots(ViewObject& panel, ProfileScreen& profile) {
    ViewObject& grid = kit::Centred(panel, "Badges", {kBadgePitch * kBadgeColumns, kBadgePitch * 3}, {0, -125});
    // kSecondPage, the index at which the second page starts, is also the number of slots on a
    // page. The grid is sized for three rows, so a larger number would put slots below it.
    for (int j = 0; j < ProfileScreen::kSecondPage; ++j) {
        ViewObject& slot = grid.AddChild("");
        BadgeSlotTemplate()(slot);
        // Named after the template has run, so that this name replaces whatever the template gave
        // and the registered paths find "BadgeSlot0" and "BadgeSlot11".
        slot.SetName("BadgeSlot" + std::to_string(j));
        // The four columns lie at x -322.5, -107.5, 107.5 and 322.5, evenly about the grid's
        // middle.
        const float x = kBadgePitch * (static_cast<float>(j % kBadgeColumns) - 1.5f);
        // The whole-number division gives the row before the cast: slot 5 is in row 1 and column
        // 1, so it lands at (-107.5, 0). Row 0 is the top one, at y 215.
        const float y = kBadgePitch * (1.0f - static_cast<float>(j / kBadgeColumns));
        // The size the badge template chose is passed back in; only the place is new.
        slot.rect().Place(kit::kCentre, kit::kCentre, slot.rect().sizeDelta(), {x, y});
        // The list keeps the order of the numbers, left to right and then down, so an index in it
        // is also the number in the slot's name.
        profile.badgeSlots.push_back(&slot);
    }
}

// The number serves as the text in both languages and as part of the object's name. No action is
// passed; the caller stores the button in the ProfileScreen instead.
plat::Button& PageButton(ViewObject& panel, int page, float x) {
    const std::string number = std::to_string(page);
    return kit::TextButton(panel, "Page" + number + "Button", {number, number}, kit::ButtonKind::Other, kBottom,
                           {130, 110}, {x, 320}, nullptr);
}

}  // namespace

// Nothing is built until the returned function is called with a root. It adds the ProfileScreen to
// the root early, because the parts made after it are stored in its fields and the edit buttons
// call it.
plat::ViewTemplate ProfileScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "ProfileScreen", kProfilePanel);
        ProfileScreen& profile = root.AddComponent<ProfileScreen>();
        kit::Banner(panel, "Banner", {"Profile", "Profil"}, BannerWidth(kProfilePanel));
        profile.playerIconObject = &BigIcon(panel, "PlayerIcon", 240, {-300, 620});
        ViewObject& name = kit::Centred(panel, "PlayerName", {560, 90}, {150, 680});
        profile.playerName = &kit::ValueLabel(name, "", {.size = 56.0f});
        profile.playerName->SetBestFit(true, 28.0f);
        // The capture refers to the component itself, not to the local name for it, so it outlives
        // this function and holds as long as the component does.
        kit::TextButton(panel, "EditNameButton", {"Change name", "Umbenennen"}, kit::ButtonKind::Other, kit::kCentre,
                        {400, 100}, {150, 560}, [&profile] { profile.editPlayerName(); });
        kit::TextButton(panel, "EditIconButton", {"Change icon", "Bild ändern"}, kit::ButtonKind::Other, kit::kCentre,
                        {290, 100}, {-300, 455}, [&profile] { profile.editProfileImage(); });
        profile.unlockedChapters = &Stat(panel, "Chapters", {"Chapters", "Kapitel"}, -1);
        profile.collectedStars = &Stat(panel, "Stars", {"Stars", "Sterne"}, 0);
        profile.unlockedBadges = &Stat(panel, "BadgeCount", {"Badges", "Abzeichen"}, 1);
        BadgeSlots(panel, profile);
        profile.page1Button = &PageButton(panel, 1, -80);
        profile.page2Button = &PageButton(panel, 2, 80);
        PopUpCloseButton(panel, {"Close", "Schließen"}, kit::ButtonKind::Yes, 0);
    };
}

plat::ViewTemplate PlayerIconChoiceScreenTemplate() {
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "ChangePlayerIconScreen", kIconChoicePanel);
        PlayerIconChoiceScreen& choice = root.AddComponent<PlayerIconChoiceScreen>();
        kit::Banner(panel, "Banner", {"Change icon", "Profilbild ändern"}, BannerWidth(kIconChoicePanel));
        choice.playerIcon = &BigIcon(panel, "Preview", 230, {0, 340});
        // The same picture BigIcon starts with, so the choice and the preview agree before the
        // first tap.
        choice.selectedIcon = kProfileIcons[0].picture;
        // The free icons on the upper row, the store's on the lower.
        const int count = static_cast<int>(std::size(kProfileIcons));
        for (int k = 0; k < count; ++k) {
            const bool isFree = k < kFreeProfileIcons;
            const int column = isFree ? k : k - kFreeProfileIcons;
            // Each row is centred by its own length. Icon 4 is column 1 of the store's four: x =
            // 210 * (1 - 1.5) = -105. Icon 0 is the first of three free ones: x = 210 * (0 - 1) =
            // -210.
            const int inRow = isFree ? kFreeProfileIcons : count - kFreeProfileIcons;
            const float x = kChoiceIconPitch * (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f);
            ViewObject& slot = ProfileIconSlot(panel, "Icon" + std::to_string(k), kProfileIcons[k].picture,
                                               kChoiceIconSize, {x, isFree ? 60.0f : -150.0f});
            // The result of Find is used unchecked: it relies on ProfileIconSlot naming its
            // picture "Icon". The lock is a child of that picture and covers it.
            ViewObject& lock = kit::Filling(*slot.Find("Icon"), "Lock");
            kit::Picture(lock, "badgeLockFilter").SetPreserveAspect(true);
            // Free icons get a lock too, only switched off, so every slot has the same structure.
            lock.SetActive(!isFree);
            auto& button = slot.AddComponent<ProfileImageButton>();
            button.playerIconChoiceScreen = &choice;
            button.icon = kProfileIcons[k].storeName;
        }
        // The lambda copies this pointer, so it does not depend on a local variable of the
        // template.
        PlayerIconChoiceScreen* confirm = &choice;
        choice.button = &kit::TextButton(panel, "ConfirmButton", {"OK", "OK"}, kit::ButtonKind::Yes, kBottom,
                                         kAnswerSize, {-190, kButtonRow}, [confirm] { confirm->ConfirmChangeOfIcon(); });
        PopUpCloseButton(panel, {"Cancel", "Abbrechen"}, kit::ButtonKind::No, 190);
    };
}

void RegisterProfileScreenTemplates() {
    // This wrapper builds the pop-up first, since the component and its labels exist only
    // afterwards, and then fills it. The list holds the paths of parts below the root; renaming a
    // part above means changing its path here.
    plat::RegisterTemplate({"ProfileScreen",
                            [](ViewObject& root) {
                                ProfileScreenTemplate()(root);
                                // The widest values the game gives.
                                auto* profile = root.GetComponent<ProfileScreen>();
                                // The round brackets matter: with braces this would be a string of
                                // two characters, not sixteen W's.
                                profile->playerName->SetText(std::string(kPlayerNameCharacterLimit, 'W'));
                                profile->unlockedChapters->SetText("10 / 8");
                                profile->collectedStars->SetText("240 / 240");
                                profile->unlockedBadges->SetText("16 / 16");
                                profile->FillSlotsWithBadges(ProfileScreen::kFirstPage);
                            },
                            {"Panel/PlayerIconPlate/PlayerIcon", "Panel/PlayerName", "Panel/EditNameButton",
                             "Panel/EditIconButton", "Panel/Chapters/Value", "Panel/Stars/Value",
                             "Panel/BadgeCount/Value", "Panel/Badges/BadgeSlot0", "Panel/Badges/BadgeSlot11/Lock",
                             "Panel/Page1Button", "Panel/Page2Button", "Panel/Close"}});
    // Registered without a filling step, as its texts are fixed. "Icon6" is the last of the seven
    // icons, so a shorter kProfileIcons would leave that path without an object.
    plat::RegisterTemplate({"ChangePlayerIconScreen", PlayerIconChoiceScreenTemplate(),
                            {"Panel/PreviewPlate/Preview", "Panel/Icon0/Icon", "Panel/Icon6/Icon/Lock",
                             "Panel/ConfirmButton", "Panel/Close"}});
}

}  // namespace game
