#include "platform/store/prefs_store.h"

#include <SDL.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/strfmt.h"

namespace plat {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite converts nothing: each value keeps the storage class it
// was bound with (INTEGER, REAL or TEXT), and that class is the key's kind. BINARY collation on the key
// makes keys compare exactly, case included.
constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, value) WITHOUT ROWID";
// That table as PRAGMA table_info describes it: "name:declared type:primary-key position," per column.
constexpr const char* kTableShape = "key:TEXT:1,value::0,";

constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
constexpr int kReadOnlyUri = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
constexpr const char* kInMemory = ":memory:";
// Another game instance on the same file may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 1000;

struct Failure {
    int code = SQLITE_OK;
    std::string what;
};

std::string Describe(sqlite3* db, int code) {
    return Format("%s (SQLite error %d)", db ? sqlite3_errmsg(db) : sqlite3_errstr(code), code);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// Borrowed text: the caller's string outlives the statement's use (see StatementUse).
int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Resets a kept statement and drops its bindings when a call is done with it, so no read lock and no
// borrowed text outlives the call.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// Only these failures say the file itself is broken (not a database, a damaged page, a prefs table of
// another shape). Every other one (a full disk, an I/O error, a lock, no file descriptors, no write
// permission) passes with time, so the store's files are left exactly as they are.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// What stands at `path` when it is there and is not a regular file (a symbolic link counts as what it
// points to); "" otherwise, or when it cannot be told (opening it then says why). Opening a named pipe
// would wait forever for a writer.
std::string NotARegularFile(const std::string& path) {
    std::error_code ec;
    switch (fs::status(path, ec).type()) {
        case fs::file_type::none:
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return "";
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a named pipe";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return "not a regular file";
    }
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

// False for a file with something other than an SQLite header. Such a file is told apart before SQLite
// opens it, because SQLite would delete the -wal and -shm files beside it that it cannot make sense of, and
// they must move aside with it untouched. An empty file is a new database.
bool MayBeDatabase(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
    std::ifstream in(path, std::ios::binary);
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    if (got == 0) return true;
    return got == static_cast<std::streamsize>(sizeof header) && std::memcmp(header, kMagic, sizeof header) == 0;
}

// Renames `path` to "<path>.broken-<UTC yyyymmddThhmmss>" (then "-2", "-3", ... while that name is taken)
// and takes its side files along, so the broken store stays whole for a later look. False with `error`
// set when something could not be moved; a fresh store must not then start beside a stray side file.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string stem = path + ".broken-" + UtcStamp();
    aside = stem;
    for (int n = 2; Exists(aside); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (!Exists(path + side)) continue;
        fs::rename(path + side, aside + side, ec);
        if (ec) {
            error = Format("moved to %s, but its %s file could not follow: %s", aside.c_str(), side,
                           ec.message().c_str());
            return false;
        }
    }
    return true;
}

// The -wal and -shm files that were not beside the store when this start first looked at it. Reading a
// store in WAL mode makes them, and a connection that must not fold its -wal back in on closing also
// leaves them behind; once such a connection has failed, they are taken away again, so that the store's
// files stay exactly as they were found. A -wal that holds anything is never taken.
class SideFilesMade {
public:
    explicit SideFilesMade(const std::string& path)
        : wal_(path + "-wal"), shm_(path + "-shm"), hadWal_(Exists(wal_)), hadShm_(Exists(shm_)) {}

    void Remove() const {
        std::error_code ec;
        if (!hadWal_ && Exists(wal_) && fs::file_size(wal_, ec) == 0 && !ec) fs::remove(wal_, ec);
        if (!hadShm_ && Exists(shm_)) fs::remove(shm_, ec);
    }

private:
    std::string wal_;
    std::string shm_;
    bool hadWal_;
    bool hadShm_;
};

// A URI for `path` with the given query ("mode=ro", "immutable=1"), for reading a store that cannot be
// written.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char ch : path) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                           ch == '/' || ch == '-' || ch == '.' || ch == '_' || ch == '~';
        uri += plain ? std::string(1, ch) : Format("%%%02X", static_cast<unsigned char>(ch));
    }
    return uri + "?" + query;
}

void CreateFolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::create_directories(folder, ec) && ec) {
        Log::Write(Format("Preferences store %s: cannot create its folder (%s)", path.c_str(), ec.message().c_str()));
    }
}

}  // namespace

struct PrefsStore::Connection {
    std::string label;  // the store's path, for log lines
    sqlite3* db = nullptr;
    // Kept for the life of the store; values are only ever bound.
    sqlite3_stmt* find = nullptr;    // one key's value
    sqlite3_stmt* put = nullptr;     // insert or replace one key
    sqlite3_stmt* remove = nullptr;  // delete one key
    sqlite3_stmt* clear = nullptr;   // delete every key
    sqlite3_stmt* list = nullptr;    // every key, sorted

    ~Connection() {
        for (sqlite3_stmt* stmt : {find, put, remove, clear, list}) {
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
    }

    static std::unique_ptr<Connection> OpenOrRecover(const std::string& path);
    // Opens `target` and readies it as a store (checked, table made, statements prepared); null with
    // `failure` set when it cannot be used.
    static std::unique_ptr<Connection> Open(const std::string& target, const std::string& label, int flags,
                                            Failure& failure);
    // Only opens `target`, leaving its files untouched when closed.
    static std::unique_ptr<Connection> Connect(const std::string& target, const std::string& label, int flags,
                                               Failure& failure);
    // A store in memory holding what can be read of the file at `path`, or null; `missing` says what of
    // the file it lacks, if anything.
    static std::unique_ptr<Connection> CopyInMemory(const std::string& path, std::string& missing,
                                                    Failure& failure);
    bool Setup(Failure& failure);

    // Runs `sql` to its end, handing each row to `row`; false with `failure` set on an error.
    template <typename Row>
    bool Run(const char* sql, Failure& failure, Row row) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                row(stmt);
            }
        }
        if (rc != SQLITE_DONE) {
            failure = {rc, Describe(db, rc)};
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    }

    bool CheckIntegrity(Failure& failure) {
        std::string verdict;
        if (!Run("PRAGMA quick_check(1)", failure, [&](sqlite3_stmt* s) { verdict = ColumnText(s, 0); })) {
            return false;
        }
        if (verdict == "ok") return true;
        for (char& ch : verdict) {
            if (ch == '\n') ch = ' ';  // one log line
        }
        failure = {SQLITE_CORRUPT, "the database is damaged: " + verdict};
        return false;
    }

    // True when the prefs table is ours or not there yet (`missing`).
    bool CheckTable(bool& missing, Failure& failure) {
        std::string shape;
        auto describeColumn = [&](sqlite3_stmt* s) {
            shape += ColumnText(s, 1) + ":" + ColumnText(s, 2) + ":" + std::to_string(sqlite3_column_int(s, 5)) + ",";
        };
        if (!Run("PRAGMA table_info(prefs)", failure, describeColumn)) return false;
        missing = shape.empty();
        if (missing || shape == kTableShape) return true;
        failure = {SQLITE_FORMAT, "its prefs table has other columns (" + shape + ")"};
        return false;
    }

    bool Prepare(Failure& failure) {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&find, "SELECT value FROM prefs WHERE key = ?1"},
            {&put, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&clear, "DELETE FROM prefs"},
            {&list, "SELECT key FROM prefs ORDER BY key"},
        };
        for (const auto& [stmt, sql] : statements) {
            const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK) {
                failure = {rc, Describe(db, rc)};
                return false;
            }
        }
        return true;
    }

    // The value held under `key` when it has storage class `type`, read by `take(stmt, column)`; `absent`
    // otherwise.
    template <typename T, typename Take>
    T Value(const std::string& key, int type, T absent, Take take) {
        T value = absent;
        Find(key, [&](sqlite3_stmt* s) {
            if (sqlite3_column_type(s, 0) == type) value = take(s, 0);
        });
        return value;
    }

    // Hands the row of `key` to `take`; false when the key is absent or cannot be read (logged).
    template <typename Take>
    bool Find(const std::string& key, Take take) {
        StatementUse use(find);
        int rc = BindText(find, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(find);
        if (rc == SQLITE_ROW) {
            take(find);
            return true;
        }
        if (rc != SQLITE_DONE) {
            Log::Write(Format("Preferences store %s: could not read \"%s\": %s", label.c_str(), key.c_str(),
                              Describe(db, rc).c_str()));
        }
        return false;
    }

    // Stores `key` with the value that `bindValue(stmt, 2)` binds.
    template <typename BindValue>
    void Put(const std::string& key, BindValue bindValue) {
        Write(put, "save", &key, [&](sqlite3_stmt* s) {
            const int rc = BindText(s, 1, key);
            return rc == SQLITE_OK ? bindValue(s, 2) : rc;
        });
    }

    // Runs a kept write statement once `bind` (returning an SQLite code) has bound it; a failure is logged
    // as "could not <action> "<key>"", or "could not <action>" without a key.
    template <typename Bind>
    void Write(sqlite3_stmt* stmt, const char* action, const std::string* key, Bind bind) {
        StatementUse use(stmt);
        int rc = bind(stmt);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return;
        const std::string subject = key ? Format("%s \"%s\"", action, key->c_str()) : std::string(action);
        Log::Write(Format("Preferences store %s: could not %s: %s", label.c_str(), subject.c_str(),
                          Describe(db, rc).c_str()));
    }

    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        StatementUse use(list);
        int rc;
        while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
            keys.push_back(ColumnText(list, 0));
        }
        if (rc != SQLITE_DONE) {
            Log::Write(Format("Preferences store %s: could not list the keys: %s", label.c_str(),
                              Describe(db, rc).c_str()));
        }
        return keys;
    }
};

std::unique_ptr<PrefsStore::Connection> PrefsStore::Connection::Connect(const std::string& target,
                                                                        const std::string& label, int flags,
                                                                        Failure& failure) {
    auto c = std::make_unique<Connection>();
    c->label = label;
    const int rc = sqlite3_open_v2(target.c_str(), &c->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        failure = {rc, Describe(c->db, rc)};
        return nullptr;
    }
    sqlite3_extended_result_codes(c->db, 1);
    sqlite3_busy_timeout(c->db, kBusyTimeoutMs);
    // Until the file has passed its checks, closing must not fold the -wal into it (and delete the -wal
    // and -shm): a broken store moves aside exactly as it was found.
    sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return c;
}

bool PrefsStore::Connection::Setup(Failure& failure) {
    // The file is checked before anything is written to it, so a broken one moves aside as it was found.
    // WAL with synchronous=NORMAL: a commit has been handed to the operating system (written to the -wal
    // file) before the write returns, so a killed game process loses nothing; only a power cut can undo the
    // last few commits, and it never damages the file. FULL would add an fsync to every write, a visible
    // hitch on phone storage for writes made in the middle of play. A read-only file keeps its journal mode.
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
    auto ignoreRows = [](sqlite3_stmt*) {};
    bool tableMissing = false;
    const bool ready = CheckIntegrity(failure) && CheckTable(tableMissing, failure) &&
                       (readOnly || Run("PRAGMA journal_mode=WAL", failure, ignoreRows)) &&
                       Run("PRAGMA synchronous=NORMAL", failure, ignoreRows) &&
                       (!tableMissing || Run(kCreateTable, failure, ignoreRows)) && Prepare(failure);
    // A store in use folds its -wal back in when it closes, as usual.
    if (ready) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return ready;
}

std::unique_ptr<PrefsStore::Connection> PrefsStore::Connection::Open(const std::string& target,
                                                                     const std::string& label, int flags,
                                                                     Failure& failure) {
    auto c = Connect(target, label, flags, failure);
    if (!c || !c->Setup(failure)) return nullptr;
    return c;
}

std::unique_ptr<PrefsStore::Connection> PrefsStore::Connection::CopyInMemory(const std::string& path,
                                                                             std::string& missing,
                                                                             Failure& failure) {
    // Read from the first of these that works. With its -wal: in exclusive locking mode SQLite indexes the
    // -wal in its own memory and needs no -shm (the lock needs a file open for writing, though nothing is
    // written); else shared as usual, for a file that cannot be written. Else the main file alone, as of its
    // last checkpoint, for a -wal that cannot be read.
    const struct {
        std::string target;
        int flags;
        const char* lockingMode;
        bool withoutWal;
    } sources[] = {
        {path, SQLITE_OPEN_READWRITE, "PRAGMA locking_mode=EXCLUSIVE", false},
        {FileUri(path, "mode=ro"), kReadOnlyUri, nullptr, false},
        {FileUri(path, "immutable=1"), kReadOnlyUri, nullptr, true},
    };
    std::unique_ptr<Connection> source;
    auto ignoreRows = [](sqlite3_stmt*) {};
    for (const auto& from : sources) {
        source = Connect(from.target, path, from.flags, failure);
        if (source && (!from.lockingMode || source->Run(from.lockingMode, failure, ignoreRows)) &&
            source->CheckIntegrity(failure)) {
            std::error_code ec;
            const bool walHoldsChanges = fs::file_size(path + "-wal", ec) > 0 && !ec;
            missing = from.withoutWal && walHoldsChanges ? "the latest changes, which its -wal holds" : "";
            break;
        }
        source.reset();
    }
    if (!source) return nullptr;
    auto copy = Connect(kInMemory, path, kReadWrite, failure);
    if (!copy) return nullptr;
    sqlite3_backup* backup = sqlite3_backup_init(copy->db, "main", source->db, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy->db);
    if (backup) sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        failure = {rc, Describe(nullptr, rc)};
        return nullptr;
    }
    if (!copy->Setup(failure)) return nullptr;
    return copy;
}

std::unique_ptr<PrefsStore::Connection> PrefsStore::Connection::OpenOrRecover(const std::string& path) {
    const std::string where = "Preferences store " + path;
    auto inMemoryOnly = [&] {
        Log::Write(where + ": keeping progress in memory only; progress will not be kept after the game closes");
        Failure ignored;
        return Open(kInMemory, path, kReadWrite, ignored);
    };
    if (const std::string what = NotARegularFile(path); !what.empty()) {
        Log::Write(where + " is " + what + ", not a store file; leaving it as it is");
        return inMemoryOnly();
    }
    const SideFilesMade sideFiles(path);
    Failure failure;
    if (!MayBeDatabase(path)) {
        failure = {SQLITE_NOTADB, "the file is not a database"};
    } else if (auto c = Open(path, path, kReadWrite, failure)) {
        if (sqlite3_db_readonly(c->db, "main") != 1) return c;
        failure = {SQLITE_READONLY, "the file is read-only"};
    }
    sideFiles.Remove();
    if (!Exists(path)) {
        Log::Write(where + " cannot be created (" + failure.what + ")");
    } else if (!IsDamage(failure.code)) {
        Failure reading;
        std::string missing;
        auto copy = CopyInMemory(path, missing, reading);
        sideFiles.Remove();
        if (copy) {
            Log::Write(where + " cannot be written now (" + failure.what +
                       "); its files are left as they are. Playing on a copy of it in memory" +
                       (missing.empty() ? "" : " without " + missing) +
                       ": changes will not be kept after the game closes");
            return copy;
        }
        Log::Write(where + " cannot be opened now (" + failure.what + ") nor read (" + reading.what +
                   "); its files are left as they are");
    } else {
        std::string aside;
        std::string error;
        if (!MoveAside(path, aside, error)) {
            Log::Write(where + " cannot be used (" + failure.what + ") and cannot be moved aside (" + error + ")");
        } else {
            Log::Write(where + " cannot be used (" + failure.what + "); moved it aside to " + aside +
                       " and starting an empty store");
            if (auto c = Open(path, path, kReadWrite, failure)) return c;
            Log::Write(where + " cannot be created afresh (" + failure.what + ")");
        }
    }
    return inMemoryOnly();
}

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
    CreateFolderOf(path_);
    db_ = Connection::OpenOrRecover(path_);
}

PrefsStore::PrefsStore(std::string label, KeptInMemory) : path_(std::move(label)), keptInMemory_(true) {
    Failure ignored;
    db_ = Connection::Open(kInMemory, path_, kReadWrite, ignored);
}

PrefsStore::~PrefsStore() = default;

bool PrefsStore::HasKey(const std::string& key) const {
    return db_ && db_->Find(key, [](sqlite3_stmt*) {});
}

int PrefsStore::GetInt(const std::string& key) const {
    return db_ ? db_->Value(key, SQLITE_INTEGER, 0, sqlite3_column_int) : 0;
}

float PrefsStore::GetFloat(const std::string& key) const {
    auto take = [](sqlite3_stmt* s, int column) { return static_cast<float>(sqlite3_column_double(s, column)); };
    return db_ ? db_->Value(key, SQLITE_FLOAT, 0.0f, take) : 0.0f;
}

std::string PrefsStore::GetString(const std::string& key) const {
    return db_ ? db_->Value(key, SQLITE_TEXT, std::string(), ColumnText) : std::string();
}

void PrefsStore::SetInt(const std::string& key, int value) {
    if (db_) db_->Put(key, [&](sqlite3_stmt* s, int index) { return sqlite3_bind_int(s, index, value); });
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        // SQLite would store NaN as NULL, which is none of our kinds.
        Log::Write(Format("Preferences store %s: could not save \"%s\": NaN cannot be stored", path_.c_str(),
                          key.c_str()));
        return;
    }
    // Every float is exactly a double, so the REAL reads back as the same float.
    if (db_) {
        db_->Put(key, [&](sqlite3_stmt* s, int index) { return sqlite3_bind_double(s, index, value); });
    }
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    if (db_) db_->Put(key, [&](sqlite3_stmt* s, int index) { return BindText(s, index, value); });
}

void PrefsStore::DeleteKey(const std::string& key) {
    if (db_) db_->Write(db_->remove, "delete", &key, [&](sqlite3_stmt* s) { return BindText(s, 1, key); });
}

void PrefsStore::DeleteAll() {
    if (db_) db_->Write(db_->clear, "delete every key", nullptr, [](sqlite3_stmt*) { return SQLITE_OK; });
}

std::vector<std::string> PrefsStore::Keys() const {
    return db_ ? db_->Keys() : std::vector<std::string>();
}

const std::string& PrefsStore::Path() const { return path_; }

std::string PrefsStore::DefaultFolder() {
    char* folder = SDL_GetPrefPath("CatnipCascade", "CatnipCascade");
    if (!folder) {
        Log::Write(Format("Cannot find the folder for saved progress (%s); using ./save/", SDL_GetError()));
        return "./save/";
    }
    std::string result(folder);
    SDL_free(folder);
    return result;
}

}  // namespace plat
