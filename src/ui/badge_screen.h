#pragma once
// The badge pop-up: a badge's name, its description (or, while it is locked, how to earn it) and
// its icon, under a lock filter while it is locked.
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace game {

class BadgeScreen : public plat::Component {
public:
    plat::TextLabel* title = nullptr;
    plat::TextLabel* content = nullptr;
    plat::Image* symbol = nullptr;
    plat::ViewObject* lockedFilter = nullptr;
    plat::Button* button = nullptr;
    plat::TextLabel* bannerTitle = nullptr;

    // The banner says "Achievement" or "Locked" in the language chosen.
    void Fill(const std::string& badgeTitle, const std::string& text, const plat::Sprite& icon, bool unlocked,
              bool german);
    // The button closes this pop-up, whatever an earlier opening bound.
    void BindClose();

protected:
    void OnFirstRun() override;

private:
    bool bound_ = false;
};

}  // namespace game
