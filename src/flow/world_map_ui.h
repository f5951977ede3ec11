#pragma once
// The world map's heads-up display: the chapter shown (number, title, stars), the player's name,
// icon and total stars, the hearts with their countdown, the coins, and the map objects of the
// secret chapters the player has bought.
#include <string>
#include <vector>

#include "platform/scene/single_instance.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace game {

class WorldMapUI : public plat::SingleInstance<WorldMapUI, plat::InstanceLifetime::Scene> {
public:
    static constexpr const char* kClassName = "WorldMapUI";

    plat::TextLabel* starsText = nullptr;
    plat::TextLabel* playerNameText = nullptr;
    plat::TextLabel* chapterNumber = nullptr;
    plat::TextLabel* chapterTitle = nullptr;
    plat::TextLabel* chapterStars = nullptr;
    std::vector<plat::ViewObject*> hearts;
    plat::TextLabel* coins = nullptr;
    plat::TextLabel* heartsTimer = nullptr;
    plat::ViewObject* profileImage = nullptr;
    // The store items of the secret chapters (their names are their saved keys), and at the same
    // index the map object shown once that chapter is bought.
    std::vector<std::string> secretChapters;
    std::vector<plat::ViewObject*> secretChapterObjects;
    // Shown while the player's icon is not one of the pop-up manager's.
    plat::Sprite defaultProfileIcon;

    void RefreshUI();
    // The pop-up manager's hearts, countdown and coins are now this display's.
    void SendUIElementsToManager();

protected:
    void OnFirstRun() override { RefreshUI(); }
};

}  // namespace game
