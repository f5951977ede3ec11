/*
 * Checks the preferences store through its public calls, mostly by writing with one store object,
 * letting it close, and reading with a second one on the same path. The inner blocks in many tests
 * exist for that: their closing brace ends the first store before the next opens. Further tests
 * look at the file directly with SQLite, at the captured log, or at the folder's contents. The
 * longest one forks a child that writes until it is killed, and then demands every write the child
 * had reported through a pipe.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs_store_fixture.h"
#include "platform/scene/engine.h"
#include "platform/services/local_notifications.h"
#include "platform/store/prefs_store.h"
#include "platform/time/clock.h"

namespace plat {
namespace {
namespace fs = std::filesystem;

TEST_F(PrefsStoreTest, EveryKindReadsBackExactlyAndSurvivesReopening) {
    // These sit at the edges of each kind: the integer limits, both zeros, the smallest denormal,
    // infinities and text with a nul inside. 16777217 is 2^24 + 1, which a float cannot hold, so
    // the literal is already rounded to 16777216 before it is stored. The length 10 counts 3
    // letters, the nul and 6 more letters; without it the string would end at "nul".
    const Value values[] = {
        0,
        1,
        -1,
        INT_MAX,
        INT_MIN,
        0.0f,
        -0.0f,
        0.1f,
        1.0f / 3.0f,
        16777217.0f,
        FLT_MAX,
        -FLT_MAX,
        FLT_MIN,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::string(),
        std::string("Mia"),
        std::string("Grüße, Kätzchen 🐱"),
        std::string("nul\0inside", 10),
        std::string(100000, 'x'),
        std::string("123"),  // text that looks like a number stays text
        std::string("1.5"),
    };
    std::vector<std::string> keys;
    {
        PrefsStore store(path_);
        ExpectAbsent(store, "Hearts");
        for (size_t n = 0; n < std::size(values); ++n) {
            keys.push_back("Key" + std::to_string(n));
            Put(store, keys.back(), values[n]);
        }
        // Reading starts after the last write, so a write that disturbed an earlier key would show
        // up here.
        for (size_t n = 0; n < std::size(values); ++n) ExpectHolds(store, keys[n], values[n]);
    }
    PrefsStore reopened(path_);
    for (size_t n = 0; n < std::size(values); ++n) ExpectHolds(reopened, keys[n], values[n]);
    ExpectAbsent(reopened, "Hearts");
    // Keys() is expected in byte order, not in order of writing: Key10 comes before Key2.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(reopened.Keys(), keys);
    EXPECT_EQ(reopened.Path(), path_);
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsStoreTest, WritingAnotherKindReplacesTheValue) {
    // Each step changes the kind, and the last three values equal what a missing key reads as. A
    // value left over from the previous kind would be seen by ExpectHolds, which also reads the
    // other two kinds, and a second row for the key would be seen in Keys().
    const Value sequence[] = {1, 0.5f, std::string("loud"), 7, std::string(), 0.0f, 0};
    PrefsStore store(path_);
    for (const Value& value : sequence) {
        Put(store, "MusicVolume", value);
        ExpectHolds(store, "MusicVolume", value);
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"MusicVolume"});
    }
    PrefsStore reopened(path_);
    ExpectHolds(reopened, "MusicVolume", 0);
}

TEST_F(PrefsStoreTest, DeletesOneKeyOrAll) {
    {
        PrefsStore store(path_);
        store.SetInt("Hearts", 5);
        store.SetFloat("MusicVolume", 0.25f);
        store.SetString("PlayerName", "Mia");

        store.DeleteKey("MusicVolume");
        ExpectAbsent(store, "MusicVolume");
        ExpectHolds(store, "Hearts", 5);
        ExpectHolds(store, "PlayerName", std::string("Mia"));

        store.DeleteKey("NeverWritten");
        store.DeleteKey("hearts");  // another key: case matters
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Hearts", "PlayerName"}));

        store.DeleteAll();
        EXPECT_TRUE(store.Keys().empty());
        ExpectAbsent(store, "Hearts");
        ExpectAbsent(store, "PlayerName");

        store.SetInt("Chapter", 1);  // the store goes on after a reset
    }
    PrefsStore reopened(path_);
    EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"Chapter"});
    ExpectHolds(reopened, "Chapter", 1);
    // Deleting a key that was not there is no error, so it must leave no line in the log either.
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(PrefsStoreTest, KeysAreExactBytesEvenWhenTheyLookLikeSql) {
    const std::string keys[] = {
        "Coins",
        "coins",
        "COINS",
        "Coins ",
        "'",
        "\"",
        "''",
        "'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs; --",
        "a;b",
        "%",
        "_",
        "?1",
        ":key",
        "@key",
        "$key",
        "",
        " ",
        std::string("x\0y", 3),
        "x",
        "Grüße",
        "ProfileIconRoz",
    };
    {
        PrefsStore store(path_);
        // Counting from 100 keeps each value distinct and away from 0, the answer for a missing
        // key, so two keys treated as one would give a wrong number for the first of them.
        for (size_t n = 0; n < std::size(keys); ++n) store.SetInt(keys[n], static_cast<int>(n) + 100);
        store.SetString("Text", "'); DELETE FROM prefs; --");
    }
    PrefsStore reopened(path_);
    for (size_t n = 0; n < std::size(keys); ++n) ExpectHolds(reopened, keys[n], static_cast<int>(n) + 100);
    ExpectHolds(reopened, "Text", std::string("'); DELETE FROM prefs; --"));
    std::vector<std::string> expected(std::begin(keys), std::end(keys));
    expected.push_back("Text");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reopened.Keys(), expected);
    // Neither spelling was written. The first would be found if letter case were ignored, the
    // second if % were taken as a wildcard, as LIKE does.
    ExpectAbsent(reopened, "cOINS");
    ExpectAbsent(reopened, "%oins");
}

TEST_F(PrefsStoreTest, CreatesItsFolder) {
    const std::string nested = folder_ + "/saves/player one/" + PrefsStore::kFileName;
    // The temporary store is destroyed at the end of the statement, so the next line reads through
    // a newly opened one.
    PrefsStore(nested).SetInt("Stars", 3);
    EXPECT_EQ(PrefsStore(nested).GetInt("Stars"), 3);
}

TEST_F(PrefsStoreTest, AStoreKeptInMemoryAndTheServicesSharingItTouchNoFile) {
    {
        ManualClock clock(0, 0);
        Engine engine(clock);
        PrefsStore store(path_, PrefsStore::KeptInMemory{});
        LocalNotifications notifications(store);
        store.SetInt("Stars", 3);
        store.SetString("Language", "German");
        ExpectHolds(store, "Stars", 3);
        ExpectHolds(store, "Language", std::string("German"));
        EXPECT_EQ(store.Path(), path_);
    }
    // Checked after the block so that anything written while the notifications and the store are
    // being destroyed would count as well.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
    // A second store with the same path starts empty, which shows that the contents belonged to
    // the first object and not to the path.
    EXPECT_EQ(PrefsStore(path_, PrefsStore::KeptInMemory{}).Keys(), std::vector<std::string>{});
}

TEST_F(PrefsStoreTest, NanIsRefusedAndTheOldValueKept) {
    PrefsStore store(path_);
    store.SetFloat("MusicVolume", 0.5f);
    store.SetFloat("MusicVolume", std::nanf(""));
    ExpectHolds(store, "MusicVolume", 0.5f);
    EXPECT_TRUE(LogHasLine({path_, "\"MusicVolume\"", "NaN"}));
}

TEST_F(PrefsStoreTest, AnotherTableInTheDatabaseIsLeftAlone) {
    // The database exists before the store first opens it and has no table of the store's own, so
    // the store must add what it needs without treating the file as broken and moving it aside.
    RunSql(path_, "CREATE TABLE notifications (id INTEGER PRIMARY KEY, title TEXT); "
                  "INSERT INTO notifications VALUES (3, 'Hearts are full');");
    PrefsStore(path_).SetInt("HeartsRefillNotifications", 3);
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(PrefsStore(path_).GetInt("HeartsRefillNotifications"), 3);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT title FROM notifications WHERE id = 3", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "Hearts are full");
    // The column text belongs to the statement, so it is compared before finalizing, and the
    // statement is finalized before the close, which SQLite refuses while one is open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Reads one 4-byte report; false at the end of the pipe.
bool ReadReport(int fd, int32_t& index) {
    char* out = reinterpret_cast<char*>(&index);
    size_t got = 0;
    while (got < sizeof index) {
        // A pipe may hand over fewer bytes than asked for. After 1 of 4 bytes, the next call asks
        // for the remaining 3 and puts them behind the first.
        const ssize_t n = read(fd, out + got, sizeof index - got);
        // A signal that interrupts the read is no end of the pipe, so the call is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

std::string DurableKey(int round, int32_t index) {
    return "Round" + std::to_string(round) + "Key" + std::to_string(index);
}

Value DurableValue(int32_t index) {
    // The kind rotates with the index: 0 gives the int -7, 1 gives the float 1/7, 2 gives "value
    // 2" and 3 gives the int 2993. Since the value follows from the index alone, the parent can
    // work out what the child wrote without being sent it. The largest index, 999999, gives
    // 999998993, which still fits an int.
    switch (index % 3) {
        case 0:
            return index * 1000 - 7;
        case 1:
            return static_cast<float>(index) / 7.0f;
        default:
            return "value " + std::to_string(index);
    }
}

// The child's whole life: writes keys one by one, reporting each index once its write has returned, until
// killed. Never returns into the test framework.
[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int reportFd) {
    {
        PrefsStore store(path);
        for (int32_t index = 0; index < 1'000'000; ++index) {
            Put(store, DurableKey(round, index), DurableValue(index));
            // Written after the key and before the report, so once an index has been reported
            // LastWritten is at least that high.
            store.SetInt("LastWritten", index);
            if (write(reportFd, &index, sizeof index) != static_cast<ssize_t>(sizeof index)) _exit(2);
        }
    }
    // _exit skips exit handlers and static destructors, which the child copied from the test
    // process and must not run a second time.
    _exit(0);
}

TEST_F(PrefsStoreTest, EveryReportedWriteSurvivesAKilledProcess) {
    const unsigned seed = std::random_device()();
    // The kill points come from a random seed, so a failure prints it; the same seed gives the
    // same targets, though not the same timing of the kill.
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> killAfter(50, 500);
    std::vector<int32_t> reportedPerRound;
    for (int round = 0; round < 5; ++round) {
        const size_t target = killAfter(rng);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path_, round, fds[1]);
        }
        // The parent has to give up its copy of the writing end. While any copy is open the pipe
        // does not end, and the second reading loop below would wait forever after the child's
        // death.
        close(fds[1]);
        std::vector<int32_t> reports;
        int32_t index;
        while (reports.size() < target && ReadReport(fds[0], index)) reports.push_back(index);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        while (ReadReport(fds[0], index)) reports.push_back(index);  // already sent before the kill landed
        close(fds[0]);
        int status = 0;
        // Waiting until the child is gone ensures it no longer has the database open when the
        // parent opens it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that left by itself, for example with status 2 after a failed report, proves
        // nothing about being killed, so the test stops here.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_GE(reports.size(), target);
        // Reports must run 0, 1, 2 and so on without a gap, since the checks below take their
        // number as the range of indices written.
        for (size_t n = 0; n < reports.size(); ++n) ASSERT_EQ(reports[n], static_cast<int32_t>(n));
        reportedPerRound.push_back(static_cast<int32_t>(reports.size()));

        PrefsStore store(path_);
        // With 120 reports the last index is 119. LastWritten may be higher, because the kill can
        // land after a write and before its report.
        EXPECT_GE(store.GetInt("LastWritten"), reportedPerRound.back() - 1);
        // Earlier rounds are read again too, so a later kill or recovery that lost older keys is
        // noticed. The store closes at the end of the round, before the next fork, as a SQLite
        // connection must not be carried into a child.
        for (int r = 0; r <= round; ++r) {
            SCOPED_TRACE(testing::Message() << "round " << r << " of " << round << ", " << reportedPerRound[r]
                                            << " writes reported");
            for (int32_t n = 0; n < reportedPerRound[r]; ++n) {
                const std::string key = DurableKey(r, n);
                // Stops at the first missing key instead of printing several failures for each of
                // the hundreds that may follow.
                ASSERT_TRUE(store.HasKey(key)) << key;
                ExpectHolds(store, key, DurableValue(n));
            }
        }
    }
    EXPECT_TRUE(AsideFiles().empty());
}

// Sets an environment variable, or unsets it for nullopt, until destroyed.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid once the
        // variable is changed. An unset variable leaves old_ empty, which is different from one
        // set to an empty string, and the destructor restores each as it was.
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Keeps the caller's pointer, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PrefsStoreTest, DefaultFolderIsTheUsersDataFolderOrElseSave) {
    {
        ScopedEnv data("XDG_DATA_HOME", folder_);
        const std::string folder = PrefsStore::DefaultFolder();
        EXPECT_EQ(folder, folder_ + "/CatnipCascade/CatnipCascade/");
        EXPECT_TRUE(fs::is_directory(folder));
    }
    {
        ScopedEnv data("XDG_DATA_HOME", std::nullopt);
        // HOME has to go as well as XDG_DATA_HOME, since the data folder is by convention looked
        // for under HOME when the other is unset.
        ScopedEnv home("HOME", std::nullopt);
        EXPECT_EQ(PrefsStore::DefaultFolder(), "./save/");
        EXPECT_TRUE(LogHasLine({"./save/"}));
    }
}

}  // namespace
}  // namespace plat
