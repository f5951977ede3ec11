#pragma once
// The player's rank on a leaderboard as a pop-up asks for it, and the podium picture it earns.
// The level pop-up and the results are reused, one level after another: only the answer to the
// latest question counts, and only while the pop-up still shows what it asked about.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace game {

class GamesAccount;

// The podium place of a leaderboard rank: 1 to 3 their place, 0 for any other rank.
int PodiumPlace(int rank);

// The podium picture of a rank on `image`: its place's for 1 to 3, placementImage[0] (no podium
// place) for any other. An empty picture hides the image.
void ShowPodium(plat::Image& image, const std::vector<plat::Sprite>& placementImage, int rank);

class RankQuery {
public:
    // Asks for the player's rank on the leaderboard of `key`. `onRank` hears the answer while
    // `owner` is shown, unless a later Ask or a Forget came first.
    void Ask(GamesAccount& account, plat::Component& owner, const std::string& key, std::function<void(int)> onRank);
    // The answer on its way changes nothing (the pop-up is hiding, or shows another level now).
    void Forget() { ++asked_; }

private:
    unsigned asked_ = 0;
};

}  // namespace game
