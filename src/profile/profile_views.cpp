#include "profile/profile_views.h"

#include "online/world_map_display.h"
#include "profile/profile_screen.h"
#include "ui/language.h"
#include "ui/ui_manager.h"

namespace game {

void RefreshProfileViews() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->profileScreen) ui->profileScreen->GetComponent<ProfileScreen>()->RefreshUI();
    // Off the map (the profile can be opened over other scenes too) there is no display to redraw.
    if (WorldMapDisplay* map = WorldMapDisplay::Current()) map->RefreshUI();
}

void OpenProfileInfo(const std::string& title, const std::string& deTitle, const std::string& text,
                     const std::string& deText) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenInfoScreen(InCurrentLanguage(title, deTitle), InCurrentLanguage(text, deText), ui->infoSymbol, false);
    }
}

}  // namespace game
