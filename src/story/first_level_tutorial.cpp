/*
 * Opens the tutorial at its first run unless the saved key exists; the key's presence decides, not
 * its value.
 */
#include "story/first_level_tutorial.h"

#include "platform/store/prefs.h"
#include "progress/saved_keys.h"
#include "ui/ui_manager.h"

namespace game {

void FirstLevelTutorial::OnFirstRun() {
    if (plat::Prefs().HasKey(keys::kTutorialCompleted)) return;
    if (UIManager* ui = UIManager::Instance()) ui->OpenTutorialScreen();
    plat::Prefs().SetInt(keys::kTutorialCompleted, 1);
}

}  // namespace game
