#include "ui/leaderboard_rank.h"

#include <utility>

#include "platform/scene/owned_call.h"
#include "ui/games_account.h"

namespace game {

int PodiumPlace(int rank) { return rank >= 1 && rank <= 3 ? rank : 0; }

void ShowPodium(plat::Image& image, const std::vector<plat::Sprite>& placementImage, int rank) {
    const size_t index = static_cast<size_t>(PodiumPlace(rank));
    const plat::Sprite picture = index < placementImage.size() ? placementImage[index] : plat::Sprite{};
    image.SetSprite(picture);
    image.viewObject().SetActive(!picture.empty());
}

void RankQuery::Ask(GamesAccount& account, plat::Component& owner, const std::string& key,
                    std::function<void(int)> onRank) {
    const unsigned question = ++asked_;
    // The owner keeps this query: while the owner lives to hear the answer, so does the query.
    account.GetUserRank(key, plat::OwnedCall<int>(owner, [this, question, onRank = std::move(onRank)](int rank) {
                            if (question == asked_) onRank(rank);
                        }));
}

}  // namespace game
