/*
 * Lets the player preview an icon and saves it only on confirm. When a slot is enabled, it binds
 * its tap either to the locked message or to a pick, which passes the slot's sprite to the
 * screen's Select. ConfirmChangeOfIcon then turns the selected sprite back into its position in
 * the UI manager's icon list, which is the value stored.
 */
#include "profile/player_icon_choice.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "platform/store/prefs.h"
#include "profile/profile_views.h"
#include "progress/saved_keys.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

const plat::Sprite& IconOf(const plat::ViewObject& slot) { return slot.child(0)->GetComponent<plat::Image>()->sprite(); }

bool IsStoreCat(const std::string& icon) {
    return icon == "Rira" || icon == "Vazozoz" || icon == "Duzore" || icon == "Roz";
}

}  // namespace

void PlayerIconChoiceScreen::OnPopUpOpened() {
    if (UIManager* ui = UIManager::Instance()) Select(ui->ProfileIcon(plat::Prefs().GetInt(keys::kProfileImage)));
}

void PlayerIconChoiceScreen::Select(const plat::Sprite& icon) {
    selectedIcon = icon;
    playerIcon->GetComponent<plat::Image>()->SetSprite(icon);
}

void PlayerIconChoiceScreen::ConfirmChangeOfIcon() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const auto& icons = ui->profileImageIcons;
    const auto found = std::find(icons.begin(), icons.end(), selectedIcon);
    if (found == icons.end()) return;
    // The saved number is the list position, so the third icon is stored as 2; reordering the list
    // would change what existing saves show.
    plat::Prefs().SetInt(keys::kProfileImage, static_cast<int>(found - icons.begin()));
    // Has to come after the save, as the profile reads the icon number back from the store.
    RefreshProfileViews();
    ui->ClosePopUp();
    OpenProfileInfo("Success", "Erfolg", "You have changed your profile image successfully.",
                    "Du hast dein Profilbild erfolgreich geändert");
}

void ProfileImageButton::OnEnabled() {
    button = GetComponent<plat::Button>();
    // Runs on each enable, so the former locked or open listener must go before the new one is
    // added.
    button->ClearListeners();
    button->AddListener(*this, PlayUIClick);
    plat::ViewObject& lock = *viewObject().child(0)->child(0);
    const bool isFree = icon.empty();
    // A named icon outside the four store cats keeps just the click sound, and its lock overlay is
    // left as it was.
    if (!isFree && !IsStoreCat(icon)) return;
    // Only a saved 1 counts as bought.
    if (!isFree && plat::Prefs().GetInt(keys::ProfileIcon(icon)) != 1) {
        lock.SetActive(true);
        button->AddListener(*this, [this] { ProfileImageLocked(); });
        return;
    }
    lock.SetActive(false);
    button->AddListener(*this, [this] { ChangeProfileImage(); });
}

void ProfileImageButton::ChangeProfileImage() {
    if (playerIconChoiceScreen) playerIconChoiceScreen->Select(IconOf(viewObject()));
}

void ProfileImageButton::ProfileImageLocked() {
    OpenProfileInfo("LOCKED", "GESPERRT",
                    "This Icon has not been unlocked yet. Visit the store and buy it your Durero-Devur",
                    "Dieses Spieler-Icon ist noch nicht freigeschalten. Besuche den Shop und tausche deine "
                    "Durero-Devur ein.");
}

}  // namespace game
