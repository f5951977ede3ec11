#pragma once
// The preferences store: every saved key of the game, each holding one int, float or text, kept in an
// SQLite database file. Every write is committed at once. Only a damaged store file (not a database, a
// damaged page, a prefs table of another shape) is moved aside, whole with its -wal and -shm, never deleted,
// and the game goes on with a fresh one. Any other fault (a full disk, an I/O error, no file descriptors, no
// write permission) leaves every file as it is: the game then plays on a copy in memory of what it could
// read, says so once in the log, and the next start writes through again. Anything at the path that is not
// a regular file is refused unopened.
#include <memory>
#include <string>
#include <vector>

namespace plat {

class PrefsStore {
public:
    // Opens the store file at `path`, creating it (and its folder) when missing. Never throws, never waits
    // on anything but another game instance's write lock.
    explicit PrefsStore(std::string path);
    // A store kept in memory only, touching no file, for a run that keeps nothing afterwards (an
    // auto-played level). `label` stands for the path in the log.
    struct KeptInMemory {};
    PrefsStore(std::string label, KeptInMemory);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool HasKey(const std::string& key) const;
    // An absent key, or one holding another kind of value, reads as 0, 0.0f or "".
    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    // Each write replaces whatever the key held, of any kind. A failed write is logged with the key.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);  // NaN cannot be stored: logged, store unchanged
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Every key, sorted by bytes.
    std::vector<std::string> Keys() const;
    const std::string& Path() const;
    // Made as KeptInMemory: the services that share the store's file keep their tables in memory too.
    bool keptInMemory() const { return keptInMemory_; }

    // The folder where saved progress lives by default (with a trailing separator); "./save/" when the
    // system cannot name one.
    static std::string DefaultFolder();
    static constexpr const char* kFileName = "progress.db";

private:
    struct Connection;

    std::string path_;
    bool keptInMemory_ = false;
    std::unique_ptr<Connection> db_;  // null only when not even an in-memory database could be made
};

}  // namespace plat
