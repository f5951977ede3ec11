/*
 * Fills a reusable badge pop-up and binds its button. Fill overwrites the same views whether
 * locked or not, so nothing of the previous badge remains; bound_ keeps the first run from
 * repeating a binding made earlier.
 */
#include "ui/badge_screen.h"

#include "audio/audio_manager.h"
#include "ui/ui_manager.h"

namespace game {

void BadgeScreen::Fill(const std::string& badgeTitle, const std::string& text, const plat::Sprite& icon,
                       bool unlocked, bool german) {
    lockedFilter->SetActive(!unlocked);
    if (unlocked) {
        bannerTitle->SetText(german ? "Erfolg" : "Achievement");
    } else {
        bannerTitle->SetText(german ? "Gesperrt" : "Locked");
    }
    title->SetText(badgeTitle);
    content->SetText(text);
    symbol->SetSprite(icon);
}

void BadgeScreen::OnFirstRun() {
    if (!bound_) BindClose();
}

void BadgeScreen::BindClose() {
    bound_ = true;
    // Listeners add up, so without this a second binding would close and click twice.
    button->ClearListeners();
    button->AddListener(*this, [this] {
        if (UIManager* ui = UIManager::Instance()) ui->ClosePopUp(&viewObject());
    });
    button->AddListener(*this, PlayUIClick);
}

}  // namespace game
