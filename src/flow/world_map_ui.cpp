/*
 * Fills the map's labels, icon and secret chapters from the saved values, and hands the hearts and
 * coins elements to the pop-up manager, which is asked to redraw the hearts.
 */
#include "flow/world_map_ui.h"

#include "platform/store/prefs.h"
#include "progress/saved_keys.h"
#include "ui/ui_manager.h"

namespace game {

void WorldMapUI::RefreshUI() {
    plat::PrefsStore& store = plat::Prefs();
    starsText->SetText(std::to_string(store.GetInt(keys::kStars)));
    playerNameText->SetText(store.GetString(keys::kPlayerName));
    UIManager* ui = UIManager::Instance();
    if (ui) ui->RefreshHeartsUI();
    // Also guards the ui pointer: ProfileIcon is reached only with a manager that has icons.
    const bool hasIcons = ui && !ui->profileImageIcons.empty();
    profileImage->GetComponent<plat::Image>()->SetSprite(hasIcons ? ui->ProfileIcon(store.GetInt(keys::kProfileImage))
                                                                  : defaultProfileIcon);
    // Bought stays bought: nothing hides these again.
    for (size_t k = 0; k < secretChapters.size() && k < secretChapterObjects.size(); ++k) {
        // The index stops at the shorter list, so an item without an object is passed over.
        if (store.HasKey(BoughtKey(secretChapters[k]))) secretChapterObjects[k]->SetActive(true);
    }
}

void WorldMapUI::SendUIElementsToManager() {
    if (UIManager* ui = UIManager::Instance()) ui->BindHeadsUpDisplay(hearts, heartsTimer, coins);
}

}  // namespace game
