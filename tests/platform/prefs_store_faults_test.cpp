// The store meeting faults: passing ones (a full disk, I/O errors, no file descriptors, no write
// permission) leave its files exactly as they are; real damage moves the files aside whole; whatever
// happens, the game goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/faulty_vfs.h"
#include "platform/prefs_store_fixture.h"
#include "platform/store/prefs_store.h"

namespace plat {
namespace {
namespace fs = std::filesystem;
using testing_faults::Call;
using testing_faults::Fault;
using testing_faults::FileKind;
using testing_faults::InjectedFaults;

// What a player has saved, and where it lies: the first two in the main file, "Stars" (when the -wal is
// kept) only in the -wal, as when the game was killed before the store folded its -wal back in.
const std::pair<const char*, Value> kSaved[] = {{"Coins", 120}, {"PlayerName", std::string("Mia")}, {"Stars", 7}};

void SaveProgress(const std::string& path, bool pendingWal) {
    {
        PrefsStore store(path);
        store.SetInt("Coins", 120);
        store.SetString("PlayerName", "Mia");
        if (!pendingWal) store.SetInt("Stars", 7);
    }
    if (!pendingWal) return;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('Stars', 7)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(fs::exists(path + "-wal"));
}

// The bytes of a file, or nothing when it is not there.
std::optional<std::string> Contents(const std::string& path) {
    if (!fs::exists(path)) return std::nullopt;
    return ReadBytes(path);
}

struct PassingFault {
    const char* name;
    std::vector<Fault> faults;  // met at the start and by every write of the run
    bool pendingWal;
    std::set<std::string> readable;  // the saved keys the run can read
    const char* logSays;
};

const std::set<std::string> kEverything = {"Coins", "PlayerName", "Stars"};
const std::set<std::string> kMainFileOnly = {"Coins", "PlayerName"};

const PassingFault kPassingFaults[] = {
    {"full disk", {{FileKind::kAny, Call::kWrite, SQLITE_FULL}}, true, kEverything, "could not save \"Hearts\""},
    {"write error", {{FileKind::kAny, Call::kWrite, SQLITE_IOERR_WRITE}}, true, kEverything,
     "could not save \"Hearts\""},
    {"one I/O error on -shm", {{FileKind::kShm, Call::kShmMap, SQLITE_IOERR_SHMOPEN, 0, true}}, true, kEverything,
     "cannot be written now"},
    {"full disk on -shm", {{FileKind::kShm, Call::kShmMap, SQLITE_FULL}}, true, kEverything, "cannot be written now"},
    {"unreadable -wal", {{FileKind::kWal, Call::kRead, SQLITE_IOERR_READ}}, true, kMainFileOnly,
     "without the latest changes, which its -wal holds"},
    {"-wal cannot be opened", {{FileKind::kWal, Call::kOpen, SQLITE_CANTOPEN}}, true, kMainFileOnly,
     "without the latest changes, which its -wal holds"},
    {"full disk on -shm, nothing pending", {{FileKind::kShm, Call::kShmMap, SQLITE_FULL}}, false, kEverything,
     "cannot be written now"},
    {"one read error on the main file", {{FileKind::kDatabase, Call::kRead, SQLITE_IOERR_READ, 0, true}}, false,
     kEverything, "cannot be written now"},
    {"out of file descriptors", {{FileKind::kAny, Call::kOpen, SQLITE_CANTOPEN}}, true, {}, "cannot be opened now"},
    // Nothing new can be made in the folder: no -wal, no -shm.
    {"read-only folder",
     {{FileKind::kWal, Call::kOpen, SQLITE_CANTOPEN}, {FileKind::kShm, Call::kShmMap, SQLITE_READONLY_CANTINIT}},
     false, kEverything, "cannot be written now"},
};

TEST_F(PrefsStoreTest, PassingFaultLeavesEveryFileAsItIsAndProgressComesBack) {
    for (const PassingFault& c : kPassingFaults) {
        SCOPED_TRACE(c.name);
        EmptyFolder();
        SaveProgress(path_, c.pendingWal);
        Log::ClearCaptured();
        const std::optional<std::string> database = Contents(path_), wal = Contents(path_ + "-wal");
        const bool shm = fs::exists(path_ + "-shm");
        {
            InjectedFaults injected(c.faults);
            {
                PrefsStore store(path_);
                EXPECT_LE(LogLinesWith(path_), 2) << "said once: " << testing::PrintToString(Log::Captured());
                for (const auto& [key, value] : kSaved) {
                    if (c.readable.count(key)) {
                        ExpectHolds(store, key, value);
                    } else {
                        ExpectAbsent(store, key);
                    }
                }
                store.SetInt("Hearts", 4);
                EXPECT_TRUE(LogHasLine({path_, c.logSays})) << testing::PrintToString(Log::Captured());
            }
            EXPECT_GT(injected.failures(), 0) << "the fault was met";
        }
        EXPECT_EQ(Contents(path_), database) << "the main file was changed";
        EXPECT_EQ(Contents(path_ + "-wal"), wal) << "the -wal was changed";
        EXPECT_EQ(fs::exists(path_ + "-shm"), shm);
        EXPECT_TRUE(AsideFiles().empty());

        // The fault has passed: everything saved is there, and writes go through again.
        {
            PrefsStore store(path_);
            for (const auto& [key, value] : kSaved) ExpectHolds(store, key, value);
            store.SetInt("Hearts", 5);
        }
        EXPECT_EQ(PrefsStore(path_).GetInt("Hearts"), 5);
    }
}

TEST_F(PrefsStoreTest, UnwritableStorePlaysOnACopyAndSaysSoOnce) {
    const struct {
        const char* name;
        mode_t fileMode;
        mode_t folderMode;
    } cases[] = {{"read-only file", 0444, 0777}, {"read-only folder", 0644, 0555}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyFolder();
        SaveProgress(path_, false);
        Log::ClearCaptured();
        const std::string bytes = ReadBytes(path_);
        SetMode(path_, c.fileMode);
        SetMode(folder_, c.folderMode);
        {
            ActAsUnprivileged unprivileged;
            PrefsStore store(path_);
            EXPECT_TRUE(LogHasLine({path_, "changes will not be kept"}));
            for (const auto& [key, value] : kSaved) ExpectHolds(store, key, value);
            // The run goes on as usual on its copy...
            store.SetInt("Coins", 6);
            ExpectHolds(store, "Coins", 6);
            store.DeleteKey("PlayerName");
            ExpectAbsent(store, "PlayerName");
            EXPECT_EQ(LogLinesWith(path_), 1) << testing::PrintToString(Log::Captured());
        }
        SetMode(folder_, 0700);
        SetMode(path_, 0600);
        // ...and the file is as it was.
        EXPECT_EQ(ReadBytes(path_), bytes);
        PrefsStore reopened(path_);
        for (const auto& [key, value] : kSaved) ExpectHolds(reopened, key, value);
        EXPECT_TRUE(AsideFiles().empty());
    }
}

TEST_F(PrefsStoreTest, WhatIsNotARegularFileIsRefusedAndLeftAlone) {
    const struct {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* logSays;
    } cases[] = {
        {"named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "is a named pipe"},
        {"folder",
         [](const std::string& path) {
             fs::create_directory(path);
             WriteBytes(path + "/inside", "kept");
         },
         "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyFolder();
        Log::ClearCaptured();
        c.make(path_);
        const fs::file_type type = fs::symlink_status(path_).type();
        {
            PrefsStore store(path_);  // a named pipe opened for reading would wait here forever
            EXPECT_TRUE(LogHasLine({path_, c.logSays})) << testing::PrintToString(Log::Captured());
            EXPECT_TRUE(LogHasLine({path_, "progress will not be kept"}));
            store.SetInt("Hearts", 5);
            ExpectHolds(store, "Hearts", 5);
        }
        EXPECT_EQ(fs::symlink_status(path_).type(), type);
        EXPECT_TRUE(AsideFiles().empty());
    }
    EXPECT_EQ(ReadBytes(path_ + "/inside"), "kept");
}

// Files that are not a usable store, each made at the given path.
struct BrokenFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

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
    {"garbage after the header",
     [](const std::string& path) {
         MakeStore(path, 50);
         std::string bytes = ReadBytes(path);
         std::mt19937 rng(11);
         for (size_t n = 100; n < bytes.size(); ++n) bytes[n] = static_cast<char>(rng());
         WriteBytes(path, bytes);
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
        EXPECT_FALSE(fs::exists(folder_ + "/" + aside[0] + "-wal")) << "a side file was made for it";
        EXPECT_FALSE(fs::exists(folder_ + "/" + aside[0] + "-shm")) << "a side file was made for it";
        EXPECT_TRUE(LogHasLine({path_, "cannot be used", aside[0]})) << testing::PrintToString(Log::Captured());
        const size_t lines = Log::Captured().size();
        EXPECT_EQ(PrefsStore(path_).GetInt("Hearts"), 5);
        EXPECT_EQ(Log::Captured().size(), lines) << "the fresh store opens without complaint";
        EmptyFolder();
    }
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t n = 0;
    for (size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
    return n;
}

// The pages a -wal holds newer copies of: each frame is a 24-byte header, starting with the page number,
// and the page, after the 32-byte header of the file, which gives the page size.
std::set<uint32_t> PagesInWal(const std::string& wal) {
    const size_t pageSize = BigEndian32(wal, 8);
    std::set<uint32_t> pages;
    for (size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) pages.insert(BigEndian32(wal, at));
    return pages;
}

TEST_F(PrefsStoreTest, DamagedPageMovesAsideWithItsPendingWalByteForByte) {
    MakeStore(path_, 300);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('Stars', 7)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string wal = ReadBytes(path_ + "-wal");
    ASSERT_FALSE(wal.empty());

    // Scribble over a page of the prefs table that the -wal does not hold, so the damage shows.
    std::string bytes = ReadBytes(path_);
    const size_t pageSize = BigEndian32(wal, 8);
    const std::set<uint32_t> inWal = PagesInWal(wal);
    uint32_t page = 2;
    while (inWal.count(page)) ++page;
    ASSERT_LT(page * pageSize, bytes.size());
    for (size_t n = (page - 1) * pageSize; n < page * pageSize; ++n) bytes[n] = static_cast<char>(0xA5);
    WriteBytes(path_, bytes);

    {
        PrefsStore store(path_);
        EXPECT_TRUE(store.Keys().empty());
    }
    const std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(LogHasLine({path_, "cannot be used", aside[0]})) << testing::PrintToString(Log::Captured());
    EXPECT_TRUE(ReadBytes(folder_ + "/" + aside[0]) == bytes) << "the damaged file was changed";
    EXPECT_TRUE(ReadBytes(folder_ + "/" + aside[0] + "-wal") == wal) << "its -wal was changed";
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

}  // namespace
}  // namespace plat
