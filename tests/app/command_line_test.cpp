/*
 * Passes argument lists, with no program name in front, to app::ParseCommandLine and checks the
 * error text or the options that come back. An empty error means the line was accepted. Refusals
 * sit in one table and are compared word for word, so rewording a message means changing its row
 * too. The remaining tests cover accepted lines, above all how the frame count depends on the
 * other flags given.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

struct BadFlag {
    // Needs at least one element, because the failure message reads args[0].
    std::vector<std::string> args;
    std::string error;
};

TEST(CommandLine, RejectsBadFlagsWithAMessageNamingThem) {
    // A value may start with a dash but may not be another flag: "-4" is read as the seed and
    // refused as a number, while "--headless" after --seed leaves the value missing.
    const BadFlag cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--level"}, "--level needs a value"},
        {{"--level", "11"}, "--level takes a level such as 1-1, not '11'"},
        {{"--level", "0-3"}, "--level takes a level such as 1-1, not '0-3'"},
        {{"--level", "a-b"}, "--level takes a level such as 1-1, not 'a-b'"},
        {{"--seed", "-4"}, "--seed takes a whole number from 0, not '-4'"},
        {{"--seed", "--headless"}, "--seed needs a value"},
        {{"--seed", "12x"}, "--seed takes a whole number from 0, not '12x'"},
        {{"--frames", "0"}, "--frames takes a whole number from 1, not '0'"},
        {{"--lang", "Klingon"}, "--lang takes English or German, not 'Klingon'"},
        {{"--size", "100"}, "--size takes WIDTHxHEIGHT such as 540x960, not '100'"},
        {{"--headless", "--data-dir"}, "--data-dir needs a value"},
        {{"--headless"}, "--headless needs --frames N or --script FILE: there is no window to close"},
        {{"--record"}, "--record needs a value"},
        {{"--script", "a.play", "--record", "b.play"}, "--script and --record cannot be used together"},
        {{"--games-account"}, "--games-account needs a value"},
        {{"--games-account", ""}, "--games-account takes a name of 1 to 32 printable characters, not ''"},
        {{"--games-account", "   "}, "--games-account takes a name of 1 to 32 printable characters, not '   '"},
        {{"--games-account", "Mia\tK"}, "--games-account takes a name of 1 to 32 printable characters, not 'Mia\tK'"},
        {{"--games-account", std::string(33, 'x')},
         "--games-account takes a name of 1 to 32 printable characters, not '" + std::string(33, 'x') + "'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::ParseCommandLine(c.args).error, c.error) << c.args[0];
    }
}

TEST(CommandLine, ReadsEveryFlag) {
    auto r = app::ParseCommandLine({"--level", "2-3", "--seed", "18446744073709551615", "--headless", "--frames",
                                    "12", "--screenshot", "out.png", "--lang", "German", "--data-dir", "/tmp/x",
                                    "--content", "c", "--size", "720x1280", "--games-account", "Jörg 🐱"});
    ASSERT_EQ(r.error, "");
    const app::Options& o = r.options;
    EXPECT_EQ(o.level, "2-3");
    // The seed passed is 2^64 - 1, so parsing through a signed or narrower type would fail here.
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.language, "German");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.gamesAccount, "Jörg 🐱");
    // Counted in characters: 32 of them fit, whatever their bytes.
    const std::string longest = "Ö" + std::string(31, 'x');
    // In UTF-8 the umlaut takes two bytes, so this name is 33 bytes long but 32 characters; a
    // limit on bytes would refuse it.
    EXPECT_EQ(app::ParseCommandLine({"--games-account", longest}).options.gamesAccount, longest);
}

TEST(CommandLine, AScreenshotWithoutFramesTakesTheFirstFrame) {
    auto r = app::ParseCommandLine({"--screenshot", "a.png"});
    // A screenshot alone raises the frame count from its default of 0 to 1.
    EXPECT_EQ(r.options.frames, 1);
    EXPECT_EQ(app::ParseCommandLine({}).options.frames, 0);
}

TEST(CommandLine, AScriptEndsAHeadlessRunItselfAndItsScreenshotShowsTheEnd) {
    auto r = app::ParseCommandLine({"--headless", "--script", "walk.play", "--screenshot", "end.png"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.script, "walk.play");
    // With a script the count stays 0 despite the screenshot, so the run is not cut off after its
    // first frame.
    EXPECT_EQ(r.options.frames, 0);
    EXPECT_EQ(app::ParseCommandLine({"--record", "mine.play"}).options.record, "mine.play");
}

}  // namespace
