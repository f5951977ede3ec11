// The local notifications: the channels, the reminder and the hearts-full notification scheduled at
// each pause (replacing those of the pause before), their texts in both languages, what a failed
// schedule and a progress reset leave, and the banner that shows those due when the game comes back.
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "platform/services/service_views.h"
#include "platform/ui/text_label.h"
#include "push_fixture.h"
#include "records/game_content.h"

namespace game::testing {
namespace {

// Fire times are UTC ticks, so delays given in seconds are multiplied by this before they are
// compared.
constexpr int64_t kSecond = plat::kTicksPerSecond;

TEST_F(PushTest, TheThreeChannelsAreRegisteredWithImportanceHigh) {
    const struct {
        const char* id;
        const char* description;
    } channels[] = {
        {"DefaultNotifications", "Default Notification category"},
        {"GameTimeNotifications", "Notifications that will remind you from time to time to open the Game"},
        {"HeartsRefillNotifications", "Notifications that will inform you that your hearts are filled up"},
    };
    for (const auto& expected : channels) {
        SCOPED_TRACE(expected.id);
        const std::optional<plat::NotificationChannel> channel = service().FindChannel(expected.id);
        // Stops before the optional is read, so a missing channel is one clear failure under its
        // traced id.
        ASSERT_TRUE(channel.has_value());
        EXPECT_EQ(channel->name, expected.id);
        EXPECT_EQ(channel->description, expected.description);
        EXPECT_EQ(channel->importance, plat::NotificationImportance::High);
    }
}

// The fixture sets five hearts, which is full, so nothing is left to refill and the hearts channel
// must stay empty.
TEST_F(PushTest, WithFullHeartsOnlyTheReminderWaitsEightHoursAhead) {
    GoToBackground();
    const auto reminders = WaitingOn(PushManager::kGameTimeChannel);
    ASSERT_EQ(reminders.size(), 1u);
    const plat::LocalNotification& reminder = reminders[0].notification;
    // 28800 seconds is 8 times 3600. The exact comparison works because the test steps no time
    // between the pause and the check.
    EXPECT_EQ(reminder.fireTimeUtcTicks, Now() + 28800 * kSecond);
    EXPECT_EQ(reminder.title, Content().notifications.enTimePushTitle);
    EXPECT_EQ(reminder.text, Content().notifications.enTimePushText);
    EXPECT_EQ(reminder.smallIcon, Content().notifications.defaultSmallIconId);
    EXPECT_EQ(reminder.largeIcon, Content().notifications.defaultLargeIconId);
    // The id is kept in the store under the channel's own name, which lets a later run of the game
    // find the notification again.
    EXPECT_EQ(game_.store().GetInt("GameTimeNotifications"), reminders[0].id);
    EXPECT_TRUE(WaitingOn(PushManager::kHeartsRefillChannel).empty());
}

// The delay is what is left of the current heart's period plus 3600 seconds for each further
// missing heart. With 2 hearts and 1200 seconds left, two more periods follow: 1200 + 7200 = 8400
// seconds. With 4 hearts only the running 100 seconds remain, and with 0 hearts it is 3599 + 14400
// = 17999.
TEST_F(PushTest, TheHeartsFullNotificationComesWhenTheCountdownWillHaveFilledThemAll) {
    const struct {
        int hearts;
        int secondsLeft;
        int64_t delay;
    } cases[] = {{2, 1200, 1200 + 3600 * 2}, {4, 100, 100}, {0, 3599, 3599 + 3600 * 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hearts);
        SetCountdown(c.hearts, c.secondsLeft);
        GoToBackground();
        const auto waiting = WaitingOn(PushManager::kHeartsRefillChannel);
        // Also checks the replacement from case to case: a notification left from the previous
        // round's pause would make this two.
        ASSERT_EQ(waiting.size(), 1u);
        EXPECT_EQ(waiting[0].notification.fireTimeUtcTicks, Now() + c.delay * kSecond);
        EXPECT_EQ(waiting[0].notification.title, Content().notifications.enHeartsPushTitle);
        EXPECT_EQ(game_.store().GetInt("HeartsRefillNotifications"), waiting[0].id);
        game_.ResumeApp();
    }
}

TEST_F(PushTest, WithoutARunningCountdownNoHeartsFullNotificationIsScheduled) {
    SetHearts(2);  // and no countdown, so no heart is on its way
    // A stale value that would give a plausible delay if it were used. The decision must rest on
    // whether a countdown is running, not on this number.
    profile_->secondsTillHeartsRefill = 1200;  // left from an earlier one
    GoToBackground();
    EXPECT_TRUE(WaitingOn(PushManager::kHeartsRefillChannel).empty());
    EXPECT_EQ(WaitingOn(PushManager::kGameTimeChannel).size(), 1u);
}

TEST_F(PushTest, TwoPausesLeaveExactlyOneReminderAndOneHeartsFullNotification) {
    SetCountdown(2, 1200);
    GoToBackground();
    game_.ResumeApp();
    // Moves the clock on, so the fire times of the two pauses differ and the check below can tell
    // which reminder survived.
    game_.StepSeconds(30);
    GoToBackground();
    const auto reminders = WaitingOn(PushManager::kGameTimeChannel);
    const auto hearts = WaitingOn(PushManager::kHeartsRefillChannel);
    ASSERT_EQ(reminders.size(), 1u);
    ASSERT_EQ(hearts.size(), 1u);
    // Counts all channels together, so a leftover outside the two lists would show as well.
    EXPECT_EQ(service().Scheduled().size(), 2u);
    EXPECT_EQ(reminders[0].notification.fireTimeUtcTicks, Now() + 28800 * kSecond) << "the second pause's";
    EXPECT_EQ(game_.store().GetInt("GameTimeNotifications"), reminders[0].id);
    EXPECT_EQ(game_.store().GetInt("HeartsRefillNotifications"), hearts[0].id);
}

TEST_F(PushTest, AScheduleTheServiceRefusesSavesNoIdentifier) {
    // With full hearts the reminder is the only thing scheduled at the pause, so the refusal is
    // certain to hit it.
    service().SetFailNext(true);
    GoToBackground();
    EXPECT_FALSE(game_.store().HasKey("GameTimeNotifications"));
    EXPECT_TRUE(game_.LogContains("The notification on channel GameTimeNotifications was not scheduled"));

    game_.ResumeApp();
    GoToBackground();
    const int first = game_.store().GetInt("GameTimeNotifications");
    EXPECT_GT(first, 0);
    game_.ResumeApp();
    service().SetFailNext(true);
    GoToBackground();
    // A refused schedule leaves the saved id untouched, although the notification it names was
    // already cancelled. A saved id is therefore no proof that something is still waiting.
    EXPECT_EQ(game_.store().GetInt("GameTimeNotifications"), first) << "not the 0 of a refused one";
    EXPECT_TRUE(WaitingOn(PushManager::kGameTimeChannel).empty()) << "the earlier one was cancelled all the same";
}

TEST_F(PushTest, AProgressResetCancelsTheWaitingOnesAndLeavesThoseAlreadyShown) {
    SetCountdown(4, 100);
    GoToBackground();
    const int hearts = game_.store().GetInt("HeartsRefillNotifications");
    // 200 seconds is past the hearts notification, due after 100, but well short of the reminder's
    // 28800. The reset then meets one delivered and one waiting notification.
    game_.clock().SetUtcTicks(Now() + 200 * kSecond);
    game_.ResumeApp();
    ASSERT_EQ(service().Status(hearts), plat::NotificationStatus::Delivered);

    // Must cancel what is waiting but leave the delivered one's status alone, which is why the id
    // was read from the store before the reset.
    GameManager::Instance()->ResetGameProgress();
    game_.Step(2);
    EXPECT_TRUE(service().Scheduled().empty());
    EXPECT_EQ(service().Status(hearts), plat::NotificationStatus::Delivered);
    EXPECT_TRUE(game_.LogContains("The Status of the Push-Notification with the Id " + std::to_string(hearts) +
                                  " is Delivered"));
}

// The banner and the texts, in each language.
class PushLanguageTest : public PushTest, public ::testing::WithParamInterface<const char*> {
protected:
    // GoogleTest sets the parameter before it builds the test object, so Config can read it while
    // the base classes are still being constructed. It is static for the same reason.
    PushLanguageTest() : PushTest(Config()) {}
    static harness::HarnessConfig Config() {
        harness::HarnessConfig config;
        config.language = GetParam();
        return config;
    }
    std::string Text(const std::string& path) {
        plat::ViewObject* o = game_.Find(path);
        return o ? o->GetComponent<plat::TextLabel>()->text() : "<none>";
    }
};

TEST_P(PushLanguageTest, TheNotificationsDueWhileAwayShowOnTheBannerWhenTheGameComesBack) {
    const bool german = std::string(GetParam()) == "German";
    const NotificationTexts& texts = Content().notifications;
    SetCountdown(2, 1200);
    GoToBackground();
    // Nine hours is 32400 seconds. The hearts notification was due after 1200 + 2 times 3600 =
    // 8400 and the reminder after 28800, so both fall within the absence.
    game_.clock().SetUtcTicks(Now() + 9 * 3600 * kSecond);
    // Moving the clock alone shows nothing; the banner comes with the resume.
    EXPECT_EQ(plat::FindServiceScreen(plat::service_screen::kNotificationBanner), nullptr);
    game_.ResumeApp();

    const std::string card = "Services/NotificationBanner/Panel/Card";
    ASSERT_NE(plat::FindServiceScreen(plat::service_screen::kNotificationBanner), nullptr);
    // Card 0 holds the hearts text, due first, and card 1 the reminder.
    EXPECT_EQ(Text(card + "0/Title"), german ? texts.deHeartsPushTitle : texts.enHeartsPushTitle);
    EXPECT_EQ(Text(card + "0/Text"), german ? texts.deHeartsPushText : texts.enHeartsPushText);
    EXPECT_EQ(Text(card + "1/Title"), german ? texts.deTimePushTitle : texts.enTimePushTitle);
    EXPECT_EQ(Text(card + "1/Text"), german ? texts.deTimePushText : texts.enTimePushText);
    EXPECT_TRUE(service().Scheduled().empty());

    // The extra tenth of a second carries the game just past the banner's display time.
    game_.StepSeconds(plat::kBannerSeconds + 0.1);
    EXPECT_EQ(plat::FindServiceScreen(plat::service_screen::kNotificationBanner), nullptr);
}

// Each string is both the harness language and the value the test compares to choose its expected
// texts, so the spelling has to match in both uses.
INSTANTIATE_TEST_SUITE_P(Languages, PushLanguageTest, ::testing::Values("English", "German"));

}  // namespace
}  // namespace game::testing
