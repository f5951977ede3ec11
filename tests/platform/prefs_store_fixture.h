#pragma once
// Shared by the preferences store's tests: values of every kind, checks of what a store holds, files
// written and read byte for byte, and a fresh folder per test.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/prefs_store.h"

namespace plat {

using Value = std::variant<int, float, std::string>;

void Put(PrefsStore& store, const std::string& key, const Value& value);
// `key` is present, reads back exactly as `value` in its own kind, and as absent in the other two.
void ExpectHolds(const PrefsStore& store, const std::string& key, const Value& value);
void ExpectAbsent(const PrefsStore& store, const std::string& key);

// True when one captured log line contains every part.
bool LogHasLine(std::initializer_list<std::string> parts);
// Captured log lines that contain `part`.
int LogLinesWith(const std::string& part);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
void RunSql(const std::string& path, const char* sql);
void SetMode(const std::string& path, mode_t mode);
void Truncate(const std::string& path, uintmax_t size);
// A genuine store of `keys` values, closed so that everything is in the main file.
void MakeStore(const std::string& path, int keys);

// Root ignores file permissions, so a test about unwritable files acts as the unprivileged user "nobody"
// for as long as this lives (a no-op for any other user, whose own permissions already bite).
class ActAsUnprivileged {
public:
    ActAsUnprivileged();
    ~ActAsUnprivileged();
    ActAsUnprivileged(const ActAsUnprivileged&) = delete;
    ActAsUnprivileged& operator=(const ActAsUnprivileged&) = delete;

private:
    bool wasRoot_;
};

// Every test gets a fresh folder holding the store path; it is removed afterwards.
class PrefsStoreTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Names in the folder that a store moved aside, sorted.
    std::vector<std::string> AsideFiles() const;
    // Removes everything in the folder.
    void EmptyFolder() const;

    std::string folder_;
    std::string path_;
};

}  // namespace plat
