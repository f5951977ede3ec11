/*
 * Builds the badge views in code and registers them under names with sample content.
 * BadgeScreenTemplate and BadgeSlotTemplate return functions that build a view on the root they
 * are given; the views start with empty texts and pictures, to be filled afterwards. The
 * registered versions call these same functions and then fill in the game's badges, so both share
 * one layout.
 */
#include "scenes/badge_templates.h"

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/kit.h"
#include "platform/ui/template_registry.h"
#include "profile/badge_button.h"
#include "profile/badge_manager.h"
#include "records/game_content.h"
#include "scenes/pop_up_templates.h"
#include "ui/badge_screen.h"

namespace game {
namespace {

using plat::Vec2;
using plat::ViewObject;
namespace kit = plat::kit;

constexpr Vec2 kPanelSize{880, 1000};
constexpr float kIconSize = 300.0f;
constexpr float kSlotSize = 200.0f;
constexpr const char* kLockFilter = "badgeLockFilter";

// The lock filter over a badge's icon: `icon`'s first child, filling it.
ViewObject& LockFilter(ViewObject& icon) {
    // The filter is sized by its parent, so one helper serves both the large symbol of the pop-up
    // and the small slot.
    ViewObject& filter = kit::Filling(icon, "LockedFilter");
    kit::Picture(filter, kLockFilter).SetPreserveAspect(true);
    return filter;
}

}  // namespace

void BuildBadgeManager(ViewObject& root) { root.AddComponent<BadgeManager>().badgesArray = Content().badges.badgesArray; }

plat::ViewTemplate BadgeScreenTemplate() {
    // The parts are created under the panel, but BadgeScreen sits on the root and keeps pointers
    // to them, so a part must not be destroyed while the screen still uses it.
    return [](ViewObject& root) {
        ViewObject& panel = PopUpPanel(root, "BadgeScreen", kPanelSize);
        BadgeScreen& badge = root.AddComponent<BadgeScreen>();
        // The banner is 880 - 120 = 760 wide, the same as the title and the content below it.
        badge.bannerTitle = &kit::ValueBanner(panel, "Banner", "", kPanelSize.x - 120.0f);
        ViewObject& symbol = kit::Centred(panel, "Symbol", {kIconSize, kIconSize}, {0, 190});
        // Starts with an empty sprite; the badge's picture comes later with the badge.
        badge.symbol = &kit::Picture(symbol, plat::Sprite{});
        badge.symbol->SetPreserveAspect(true);
        badge.lockedFilter = &LockFilter(symbol);
        badge.title = &kit::ValueLabel(kit::Centred(panel, "Title", {760, 90}, {0, -20}), "", {kit::kTitleSize * 0.85f});
        badge.title->SetBestFit(true, 30.0f);
        badge.content =
            &kit::ValueLabel(kit::Centred(panel, "Content", {760, 200}, {0, -170}), "", {.bold = false});
        badge.content->SetBestFit(true, 28.0f);
        badge.button = &kit::TextButton(panel, "Button", {"OK", "OK"}, kit::ButtonKind::Yes, {0.5f, 0.0f}, {320, 130},
                                        {0, 110}, nullptr);
    };
}

plat::ViewTemplate BadgeSlotTemplate() {
    return [](ViewObject& slot) {
        slot.SetName("BadgeSlot");
        slot.rect().SetSizeDelta({kSlotSize, kSlotSize});
        // LockFilter names its object "LockedFilter", the name the pop-up keeps. The slot renames
        // it to "Lock", the path its registration lists. It is made before anything else so that
        // it is the slot's first child.
        LockFilter(slot).SetName("Lock");
        // The icon is drawn by the slot object itself, with the lock as its child.
        kit::Picture(slot, plat::Sprite{}, true).SetPreserveAspect(true);
        slot.AddComponent<plat::Button>();
        slot.AddComponent<BadgeButton>();
    };
}

void RegisterBadgeTemplates() {
    // The paths at the end follow the object names given in BadgeScreenTemplate, so renaming a
    // part there means changing its path here too.
    plat::RegisterTemplate({"BadgeScreen",
                            [](ViewObject& root) {
                                BadgeScreenTemplate()(root);
                                // The longest of every badge's texts in either language.
                                std::string title = "Gesperrt";
                                std::string content;
                                for (const Badge& b : Content().badges.badgesArray) {
                                    // Only a strictly longer name replaces the current one:
                                    // "Gesperrt" has 8 bytes, so a name of 8 leaves it and one of
                                    // 9 takes its place. size() counts bytes and not drawn width,
                                    // so an umlaut in UTF-8 counts as two.
                                    for (const std::string* name : {&b.badgeName, &b.deBadgeName}) {
                                        if (name->size() > title.size()) title = *name;
                                    }
                                    // The locked descriptions compete as well, so the sample text
                                    // may come from either state of a badge.
                                    for (const std::string* text : {&b.description, &b.deDescription,
                                                                    &b.lockedDescription, &b.deLockedDescription}) {
                                        if (text->size() > content.size()) content = *text;
                                    }
                                }
                                // Title and content are picked separately and may belong to
                                // different badges. GetComponent finds the screen because the
                                // template has just added it to this root.
                                root.GetComponent<BadgeScreen>()->Fill(title, content, "badgeHomeAtLast", false, true);
                            },
                            {"Panel/Banner", "Panel/Symbol", "Panel/Symbol/LockedFilter", "Panel/Title",
                             "Panel/Content", "Panel/Button"}});
    plat::RegisterTemplate({"BadgeSlot",
                            [](ViewObject& root) {
                                BadgeSlotTemplate()(root);
                                auto* slot = root.GetComponent<BadgeButton>();
                                // front() needs at least one badge in the content. The slot keeps
                                // a pointer to that badge and not a copy, and it is set before the
                                // lock check so that the check has a badge to work with.
                                slot->badge = &Content().badges.badgesArray.front();
                                slot->CheckIfBadgeSlotIsLocked();
                            },
                            {"Lock"}});
}

}  // namespace game
