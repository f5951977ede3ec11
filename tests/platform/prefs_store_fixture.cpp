/*
 * Gives the store's tests a private folder and small tools for writing, checking and altering what
 * lies in it. A test's SetUp makes the folder and clears the captured log, the test then works on
 * the store through its public calls or on the file beneath it through bytes, SQL, permissions and
 * size, and TearDown removes the lot. Checks report through gtest expectations, so a failed one
 * marks the running test, while a failed ASSERT also leaves the helper at once but not the test
 * that called it.
 */
#include "platform/prefs_store_fixture.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/core/log.h"

namespace plat {
namespace {
namespace fs = std::filesystem;

// Compares floats by representation, because == calls 0.0f and -0.0f equal although their bits
// differ (0x00000000 and 0x80000000).
uint32_t Bits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

constexpr uid_t kNobody = 65534;

}  // namespace

void Put(PrefsStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        store.SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

void ExpectHolds(const PrefsStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    const int* i = std::get_if<int>(&value);
    const float* f = std::get_if<float>(&value);
    const std::string* s = std::get_if<std::string>(&value);
    // A stored 0, 0.0f or empty string reads the same as a missing key, so HasKey is what tells
    // them apart.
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

bool LogHasLine(std::initializer_list<std::string> parts) {
    for (const std::string& line : Log::Captured()) {
        if (std::all_of(parts.begin(), parts.end(),
                        [&](const std::string& part) { return line.find(part) != std::string::npos; })) {
            return true;
        }
    }
    return false;
}

int LogLinesWith(const std::string& part) {
    const auto& lines = Log::Captured();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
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
    // The message is allocated by SQLite and must go back through its own free, which does nothing
    // when there was no error and the pointer is still null.
    sqlite3_free(error);
    sqlite3_close(db);
}

void SetMode(const std::string& path, mode_t mode) { ASSERT_EQ(chmod(path.c_str(), mode), 0) << path; }

void Truncate(const std::string& path, uintmax_t size) {
    std::error_code ec;
    fs::resize_file(path, size, ec);
    ASSERT_FALSE(ec) << ec.message();
}

void MakeStore(const std::string& path, int keys) {
    PrefsStore store(path);
    // Each value is 200 copies of one letter, running from 'a' for Key0 to 'z' for Key25 and
    // starting again at 'a' for Key26, so the file grows steadily with the number of keys.
    for (int n = 0; n < keys; ++n) store.SetString("Key" + std::to_string(n), std::string(200, 'a' + n % 26));
}

ActAsUnprivileged::ActAsUnprivileged() : wasRoot_(geteuid() == 0) {
    if (wasRoot_) {
        // Changing just the effective user leaves the real one as root, which is what allows the
        // destructor to switch back.
        EXPECT_EQ(seteuid(kNobody), 0);
    }
}

ActAsUnprivileged::~ActAsUnprivileged() {
    if (wasRoot_) {
        EXPECT_EQ(seteuid(0), 0);
    }
}

void PrefsStoreTest::SetUp() {
    std::string pattern = testing::TempDir() + "prefs_store_XXXXXX";
    // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
    // buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/" + PrefsStore::kFileName;
    Log::ClearCaptured();
}

void PrefsStoreTest::TearDown() {
    std::error_code ec;
    // A test may have taken away write permission on the folder, and then its entries could not be
    // removed. Errors are collected in ec and dropped, so cleaning up neither throws nor fails a
    // test.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
}

std::vector<std::string> PrefsStoreTest::AsideFiles() const {
    // Matches the file name followed by a suffix such as .broken-20240131T235959, or
    // .broken-20240131T235959-2 with a counter.
    const std::regex asideName(std::string(PrefsStore::kFileName) + R"(\.broken-\d{8}T\d{6}(-\d+)?)");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, asideName)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void PrefsStoreTest::EmptyFolder() const {
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
}

}  // namespace plat
