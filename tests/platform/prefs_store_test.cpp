#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/prefs_store.h"

namespace plat {
namespace {
namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

void Put(PrefsStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        store.SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

uint32_t Bits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// `key` is present, reads back exactly as `value` in its own kind, and as absent in the other two.
void ExpectHolds(const PrefsStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    const int* i = std::get_if<int>(&value);
    const float* f = std::get_if<float>(&value);
    const std::string* s = std::get_if<std::string>(&value);
    EXPECT_TRUE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key), i ? *i : 0);
    EXPECT_EQ(Bits(store.GetFloat(key)), Bits(f ? *f : 0.0f)) << store.GetFloat(key);
    EXPECT_EQ(store.GetString(key), s ? *s : "");
}

void ExpectAbsent(const PrefsStore& store, const std::string& key) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key), 0);
    EXPECT_EQ(Bits(store.GetFloat(key)), Bits(0.0f));
    EXPECT_EQ(store.GetString(key), "");
}

// True when one captured log line contains every part.
bool LogHasLine(std::initializer_list<std::string> parts) {
    for (const std::string& line : Log::Captured()) {
        if (std::all_of(parts.begin(), parts.end(),
                        [&](const std::string& part) { return line.find(part) != std::string::npos; })) {
            return true;
        }
    }
    return false;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Root ignores file permissions, so a test about unwritable files acts as the unprivileged user "nobody"
// for as long as this lives (a no-op for any other user, whose own permissions already bite).
class ActAsUnprivileged {
public:
    ActAsUnprivileged() : wasRoot_(geteuid() == 0) {
        if (wasRoot_) {
            EXPECT_EQ(seteuid(kNobody), 0);
        }
    }
    ~ActAsUnprivileged() {
        if (wasRoot_) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    ActAsUnprivileged(const ActAsUnprivileged&) = delete;
    ActAsUnprivileged& operator=(const ActAsUnprivileged&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool wasRoot_;
};

// Every test gets a fresh folder holding the store path; it is removed afterwards.
class PrefsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "prefs_store_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = folder_ + "/" + PrefsStore::kFileName;
        Log::ClearCaptured();
    }

    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder_, ec);
    }

    // Names in the folder that a store moved aside, sorted.
    std::vector<std::string> AsideFiles() const {
        const std::regex asideName(std::string(PrefsStore::kFileName) + R"(\.broken-\d{8}T\d{6}(-\d+)?)");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, asideName)) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder_;
    std::string path_;
};

TEST_F(PrefsStoreTest, EveryKindReadsBackExactlyAndSurvivesReopening) {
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
        for (size_t n = 0; n < std::size(values); ++n) ExpectHolds(store, keys[n], values[n]);
    }
    PrefsStore reopened(path_);
    for (size_t n = 0; n < std::size(values); ++n) ExpectHolds(reopened, keys[n], values[n]);
    ExpectAbsent(reopened, "Hearts");
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(reopened.Keys(), keys);
    EXPECT_EQ(reopened.Path(), path_);
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsStoreTest, WritingAnotherKindReplacesTheValue) {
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
    ExpectAbsent(reopened, "cOINS");
    ExpectAbsent(reopened, "%oins");
}

TEST_F(PrefsStoreTest, CreatesItsFolder) {
    const std::string nested = folder_ + "/saves/player one/" + PrefsStore::kFileName;
    PrefsStore(nested).SetInt("Stars", 3);
    EXPECT_EQ(PrefsStore(nested).GetInt("Stars"), 3);
}

TEST_F(PrefsStoreTest, NanIsRefusedAndTheOldValueKept) {
    PrefsStore store(path_);
    store.SetFloat("MusicVolume", 0.5f);
    store.SetFloat("MusicVolume", std::nanf(""));
    ExpectHolds(store, "MusicVolume", 0.5f);
    EXPECT_TRUE(LogHasLine({path_, "\"MusicVolume\"", "NaN"}));
}

// Files that are not a usable store, each made at the given path.
struct BrokenFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// A genuine store of `keys` values, closed so that everything is in the main file.
void MakeStore(const std::string& path, int keys) {
    PrefsStore store(path);
    for (int n = 0; n < keys; ++n) store.SetString("Key" + std::to_string(n), std::string(200, 'a' + n % 26));
}

void Truncate(const std::string& path, uintmax_t size) {
    std::error_code ec;
    fs::resize_file(path, size, ec);
    ASSERT_FALSE(ec) << ec.message();
}

const BrokenFile kBrokenFiles[] = {
    {"random bytes",
     [](const std::string& path) {
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& b : bytes) b = static_cast<char>(rng());
         WriteBytes(path, bytes);
     }},
    {"a line of text", [](const std::string& path) { WriteBytes(path, "Coins=500\n"); }},
    {"a store cut in half",
     [](const std::string& path) {
         MakeStore(path, 300);
         Truncate(path, fs::file_size(path) / 2);
     }},
    {"a store cut inside its header",
     [](const std::string& path) {
         MakeStore(path, 3);
         Truncate(path, 60);
     }},
    {"a prefs table keyed by number",
     [](const std::string& path) {
         RunSql(path, "CREATE TABLE prefs (key INTEGER PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES (1, 'a');");
     }},
    {"a prefs table with a kind column",
     [](const std::string& path) { RunSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value)"); }},
};

TEST_F(PrefsStoreTest, BrokenFileIsMovedAsideAndAFreshStoreStarts) {
    for (const BrokenFile& broken : kBrokenFiles) {
        SCOPED_TRACE(broken.name);
        Log::ClearCaptured();
        broken.make(path_);
        const std::string bytes = ReadBytes(path_);
        {
            PrefsStore store(path_);
            EXPECT_TRUE(store.Keys().empty());
            store.SetInt("Hearts", 5);
            ExpectHolds(store, "Hearts", 5);
        }
        const std::vector<std::string> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(folder_ + "/" + aside[0]) == bytes) << "the file moved aside was changed";
        EXPECT_TRUE(LogHasLine({path_, "cannot be used", aside[0]})) << testing::PrintToString(Log::Captured());
        const size_t lines = Log::Captured().size();
        EXPECT_EQ(PrefsStore(path_).GetInt("Hearts"), 5);
        EXPECT_EQ(Log::Captured().size(), lines) << "the fresh store opens without complaint";
        for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    }
}

TEST_F(PrefsStoreTest, SideFilesFollowTheBrokenFileAndNamesNeverClash) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        WriteBytes(path_, "not a database, round " + std::to_string(round));
        WriteBytes(path_ + "-wal", "wal of round " + std::to_string(round));
        WriteBytes(path_ + "-shm", "shm of round " + std::to_string(round));
        PrefsStore store(path_);
        EXPECT_TRUE(store.Keys().empty());
    }
    const std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);  // taken within one second, the second name gets a counter
    std::vector<std::string> contents;
    for (const std::string& name : aside) {
        contents.push_back(ReadBytes(folder_ + "/" + name) + " | " + ReadBytes(folder_ + "/" + name + "-wal") +
                           " | " + ReadBytes(folder_ + "/" + name + "-shm"));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"not a database, round 1 | wal of round 1 | shm of round 1",
                                                  "not a database, round 2 | wal of round 2 | shm of round 2"}));
}

TEST_F(PrefsStoreTest, AnotherTableInTheDatabaseIsLeftAlone) {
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
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void SetMode(const std::string& path, mode_t mode) { ASSERT_EQ(chmod(path.c_str(), mode), 0) << path; }

struct Unwritable {
    const char* name;
    mode_t fileMode;
    mode_t folderMode;
};

TEST_F(PrefsStoreTest, UnwritableStoreKeepsTheGameGoingAndLogsEachWrite) {
    const Unwritable cases[] = {{"read-only file", 0444, 0777}, {"read-only folder", 0644, 0555}};
    for (const Unwritable& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearCaptured();
        {
            PrefsStore store(path_);
            store.SetInt("Coins", 5);
            store.SetString("PlayerName", "Mia");
        }
        SetMode(path_, c.fileMode);
        SetMode(folder_, c.folderMode);
        {
            ActAsUnprivileged unprivileged;
            PrefsStore store(path_);
            EXPECT_TRUE(LogHasLine({path_, "changes will not be kept"}));
            ExpectHolds(store, "Coins", 5);

            store.SetInt("Coins", 6);
            EXPECT_TRUE(LogHasLine({path_, "could not save \"Coins\"", "readonly"}))
                << testing::PrintToString(Log::Captured());
            store.SetFloat("MusicVolume", 1.0f);
            EXPECT_TRUE(LogHasLine({"could not save \"MusicVolume\""}));
            store.DeleteKey("PlayerName");
            EXPECT_TRUE(LogHasLine({"could not delete \"PlayerName\""}));
            store.DeleteAll();
            EXPECT_TRUE(LogHasLine({"could not delete every key"}));

            // Reads give what the file holds.
            ExpectHolds(store, "Coins", 5);
            ExpectHolds(store, "PlayerName", std::string("Mia"));
            ExpectAbsent(store, "MusicVolume");
        }
        SetMode(folder_, 0700);
        for (const auto& entry : fs::directory_iterator(folder_)) SetMode(entry.path().string(), 0600);
        PrefsStore reopened(path_);
        EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"Coins", "PlayerName"}));
        ExpectHolds(reopened, "Coins", 5);
        EXPECT_TRUE(AsideFiles().empty());
        reopened.DeleteAll();
    }
}

// While alive, no file of this process may grow past `bytes`, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing us
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old_), 0);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &old_), 0);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

TEST_F(PrefsStoreTest, WriteThatDoesNotFitIsLoggedAndTheStoreGoesOn) {
    PrefsStore store(path_);
    store.SetString("LastStart", "01/02/2025");
    {
        FileSizeLimit full(256 * 1024);
        store.SetString("LastStart", std::string(1 << 20, 'z'));
        EXPECT_TRUE(LogHasLine({path_, "could not save \"LastStart\"", "SQLite error"}))
            << testing::PrintToString(Log::Captured());
        ExpectHolds(store, "LastStart", std::string("01/02/2025"));
        store.SetInt("Coins", 3);  // a small write still fits
        ExpectHolds(store, "Coins", 3);
    }
    PrefsStore reopened(path_);
    ExpectHolds(reopened, "LastStart", std::string("01/02/2025"));
    ExpectHolds(reopened, "Coins", 3);
}

TEST_F(PrefsStoreTest, StoreThatCannotBeKeptRunsInMemory) {
    // A folder that cannot be made: a file stands where it should be.
    const std::string blocker = folder_ + "/blocked";
    WriteBytes(blocker, "a file, not a folder");
    const std::string blockedPath = blocker + "/" + PrefsStore::kFileName;
    {
        PrefsStore store(blockedPath);
        EXPECT_TRUE(LogHasLine({blockedPath, "cannot be created"}));
        EXPECT_TRUE(LogHasLine({blockedPath, "progress will not be kept"}));
        store.SetInt("Hearts", 4);
        ExpectHolds(store, "Hearts", 4);
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"Hearts"});
    }
    EXPECT_EQ(ReadBytes(blocker), "a file, not a folder");

    // A broken file in a folder that cannot be written: it cannot be moved aside, and is left as it is.
    Log::ClearCaptured();
    WriteBytes(path_, "Coins=500");
    SetMode(folder_, 0555);
    {
        ActAsUnprivileged unprivileged;
        PrefsStore store(path_);
        EXPECT_TRUE(LogHasLine({path_, "cannot be moved aside"})) << testing::PrintToString(Log::Captured());
        EXPECT_TRUE(LogHasLine({path_, "progress will not be kept"}));
        store.SetString("PlayerName", "Mia");
        ExpectHolds(store, "PlayerName", std::string("Mia"));
    }
    EXPECT_EQ(ReadBytes(path_), "Coins=500");
    EXPECT_TRUE(AsideFiles().empty());
}

// Reads one 4-byte report; false at the end of the pipe.
bool ReadReport(int fd, int32_t& index) {
    char* out = reinterpret_cast<char*>(&index);
    size_t got = 0;
    while (got < sizeof index) {
        const ssize_t n = read(fd, out + got, sizeof index - got);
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
            store.SetInt("LastWritten", index);
            if (write(reportFd, &index, sizeof index) != static_cast<ssize_t>(sizeof index)) _exit(2);
        }
    }
    _exit(0);
}

TEST_F(PrefsStoreTest, EveryReportedWriteSurvivesAKilledProcess) {
    const unsigned seed = std::random_device()();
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
        close(fds[1]);
        std::vector<int32_t> reports;
        int32_t index;
        while (reports.size() < target && ReadReport(fds[0], index)) reports.push_back(index);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        while (ReadReport(fds[0], index)) reports.push_back(index);  // already sent before the kill landed
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_GE(reports.size(), target);
        for (size_t n = 0; n < reports.size(); ++n) ASSERT_EQ(reports[n], static_cast<int32_t>(n));
        reportedPerRound.push_back(static_cast<int32_t>(reports.size()));

        PrefsStore store(path_);
        EXPECT_GE(store.GetInt("LastWritten"), reportedPerRound.back() - 1);
        for (int r = 0; r <= round; ++r) {
            SCOPED_TRACE(testing::Message() << "round " << r << " of " << round << ", " << reportedPerRound[r]
                                            << " writes reported");
            for (int32_t n = 0; n < reportedPerRound[r]; ++n) {
                const std::string key = DurableKey(r, n);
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
        ScopedEnv home("HOME", std::nullopt);
        EXPECT_EQ(PrefsStore::DefaultFolder(), "./save/");
        EXPECT_TRUE(LogHasLine({"./save/"}));
    }
}

}  // namespace
}  // namespace plat
