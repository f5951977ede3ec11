// The player's icon on the map: the saved number picks one of the pop-up manager's icons, and a
// number outside the list (a store from an older game, or edited) shows the first, never another
// picture or none.
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/image.h"
#include "progress/saved_keys.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {
namespace {

class ProfileIconTest : public PopUpTest {};

TEST_F(ProfileIconTest, TheMapShowsTheSavedIconAndTheFirstForANumberOutsideTheList) {
    const int count = static_cast<int>(ui_->profileImageIcons.size());
    ASSERT_GT(count, 1);
    struct Case {
        int saved;
        int shown;
    };
    for (const Case c : {Case{1, 1}, Case{count - 1, count - 1}, Case{count, 0}, Case{-1, 0}, Case{9999, 0}}) {
        SCOPED_TRACE(c.saved);
        game_.store().SetInt(keys::kProfileImage, c.saved);
        GameManager::Instance()->LoadWorldMap();
        game_.Step(2);
        plat::ViewObject* icon = game_.Find("MainUI/HUD/Bar/ProfileIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetComponent<plat::Image>()->sprite(), ui_->profileImageIcons[c.shown]);
    }
}

}  // namespace
}  // namespace game::testing
