#pragma once
// The world map's heads-up display: the chapter shown (number, title, stars), the player's name,
// icon and total stars, the hearts with their countdown, the coins, and the map objects of the
// secret chapters the player has bought.
#include <string>
#include <vector>

#include "online/world_map_display.h"
#include "platform/scene/single_instance.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "records/store_items.h"

namespace game {

class WorldMapUI : public plat::SingleInstance<WorldMapUI, plat::InstanceLifetime::Scene>, public WorldMapDisplay {
public:
    static constexpr const char* kClassName = "WorldMapUI";
    ~WorldMapUI() override { WorldMapDisplay::Withdraw(this); }

    plat::TextLabel* starsText = nullptr;
    plat::TextLabel* playerNameText = nullptr;
    plat::TextLabel* chapterNumber = nullptr;
    plat::TextLabel* chapterTitle = nullptr;
    plat::TextLabel* chapterStars = nullptr;
    std::vector<plat::ViewObject*> hearts;
    plat::TextLabel* coins = nullptr;
    plat::TextLabel* heartsTimer = nullptr;
    plat::ViewObject* profileImage = nullptr;
    // The store items of the secret chapters, and at the same index the map object shown once that
    // chapter is bought.
    std::vector<Item> secretChapters;
    std::vector<plat::ViewObject*> secretChapterObjects;
    // Shown while the player's icon is not one of the pop-up manager's.
    plat::Sprite defaultProfileIcon;

    void RefreshUI() override;
    // The pop-up manager's hearts, countdown and coins are now this display's.
    void SendUIElementsToManager();

protected:
    // The rewards of the map's pop-ups redraw it through this.
    void OnCreatedAsInstance() override { WorldMapDisplay::Provide(this); }
    void OnFirstRun() override { RefreshUI(); }
};

}  // namespace game
