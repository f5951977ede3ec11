#pragma once
// A games account answered by hand: it records every rank asked for and every leaderboard view
// opened, and hands out ranks when the test says. Provided while it lives, in place of the game's.
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/owned_call.h"
#include "ui/games_account.h"

namespace harness {

class FakeGamesAccount : public game::GamesAccount {
public:
    struct View {
        std::string key;
        bool openLoginPrompt;
        bool operator==(const View&) const = default;
    };

    FakeGamesAccount() { Provide(this); }
    ~FakeGamesAccount() { Withdraw(this); }

    bool loggedIn = true;
    std::vector<std::string> ranksAsked;  // the leaderboard keys, in order
    std::vector<View> viewsShown;

    bool IsLoggedIn() const override { return loggedIn; }
    std::string ReturnUsername(int) const override { return "Test Cat"; }
    void GetUserRank(const std::string& levelID, plat::OwnedCall<int> onResult) override {
        ranksAsked.push_back(levelID);
        answers_.push_back(std::move(onResult));
    }
    void ShowLeaderBoard(const std::string& levelID, bool openLoginPrompt) override {
        viewsShown.push_back({levelID, openLoginPrompt});
    }

    // The rank of question `question` (0 the first) arrives now.
    void Answer(size_t question, int rank) const { answers_.at(question)(rank); }
    // The latest question's rank arrives now.
    void AnswerLast(int rank) const { answers_.back()(rank); }

private:
    std::vector<plat::OwnedCall<int>> answers_;
};

}  // namespace harness
