/*
 * Wraps SQLite's default file layer so that chosen calls fail with chosen codes. Opening a file
 * tags its handle with a kind and puts the real handle behind it; later calls arrive through
 * kMethods, and the ones that can fail ask Injected first and reach the real file only if it lets
 * them pass. One global State holds the fault list and its counters, because SQLite's callbacks
 * are plain functions. It exists from the constructor to the destructor of InjectedFaults, so no
 * wrapped file may be used outside that span.
 */
#include "platform/faulty_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace plat::testing_faults {
namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    std::vector<Fault> faults;
    std::vector<int> seen;  // matching calls per fault
    int failures = 0;
};

State* g_state = nullptr;

// The code a call must fail with, or SQLITE_OK to let it through.
int Injected(FileKind file, Call call) {
    // The first fault that fires decides the code, and later entries do not count that call. An
    // entry that lets the call through has counted it, and the search goes on.
    for (size_t n = 0; n < g_state->faults.size(); ++n) {
        const Fault& fault = g_state->faults[n];
        if (fault.call != call || (fault.file != FileKind::kAny && fault.file != file)) continue;
        const int seen = g_state->seen[n]++;
        // With skip = 2, calls 0 and 1 pass and call 2 fails. Later calls fail as well, unless
        // once is set, in which case they pass again.
        if (seen < fault.skip || (fault.once && seen > fault.skip)) continue;
        ++g_state->failures;
        return fault.code;
    }
    return SQLITE_OK;
}

// Our handle, with the real file's handle right behind it.
struct FaultyFile {
    // Must stay the first member: SQLite sees only a sqlite3_file pointer, and Of() casts it back
    // to the whole struct.
    sqlite3_file base;
    FileKind kind;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile* Of(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real(); }
const sqlite3_io_methods& RealMethods(sqlite3_file* file) { return *Real(file)->pMethods; }

// Closes the real handle only; the memory of both handles belongs to SQLite.
int Close(sqlite3_file* f) { return RealMethods(f).xClose(Real(f)); }

int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    const int code = Injected(Of(f)->kind, Call::kRead);
    return code != SQLITE_OK ? code : RealMethods(f).xRead(Real(f), out, amount, offset);
}

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    const int code = Injected(Of(f)->kind, Call::kWrite);
    return code != SQLITE_OK ? code : RealMethods(f).xWrite(Real(f), data, amount, offset);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // Truncating counts as a write, so it also uses up the skip count of a write fault.
    const int code = Injected(Of(f)->kind, Call::kWrite);
    return code != SQLITE_OK ? code : RealMethods(f).xTruncate(Real(f), size);
}

int Sync(sqlite3_file* f, int flags) { return RealMethods(f).xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f).xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return RealMethods(f).xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealMethods(f).xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealMethods(f).xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealMethods(f).xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealMethods(f).xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealMethods(f).xDeviceCharacteristics(Real(f)); }

int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // The shared memory is reached through the database's handle, whose kind is kDatabase, so the
    // kind is given outright here.
    const int code = Injected(FileKind::kShm, Call::kShmMap);
    return code != SQLITE_OK ? code : RealMethods(f).xShmMap(Real(f), region, size, extend, out);
}

int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return RealMethods(f).xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { RealMethods(f).xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealMethods(f).xShmUnmap(Real(f), deleteFlag); }

// No memory-mapped reads: every read goes through Read, where it can fail.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Filled by position, so the functions must keep the order in which sqlite3_io_methods declares
// its members.
const sqlite3_io_methods kMethods = {
    3,  // with the shared-memory and memory-mapping calls
    Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyFile* faulty = Of(file);
    // SQLite closes a file after a failed open only if pMethods is set, so it must be null before
    // an injected failure returns.
    faulty->base.pMethods = nullptr;
    // Files that are neither the database nor its log get kAny, so only faults meant for any file
    // match them.
    faulty->kind = (flags & SQLITE_OPEN_MAIN_DB) ? FileKind::kDatabase
                   : (flags & SQLITE_OPEN_WAL)   ? FileKind::kWal
                                                 : FileKind::kAny;
    const int code = Injected(faulty->kind, Call::kOpen);
    if (code != SQLITE_OK) return code;
    const int rc = g_state->real->xOpen(g_state->real, name, faulty->real(), flags, outFlags);
    // Goes by the real handle rather than by rc: a failed open may still leave methods set, and
    // then the real file needs its close.
    if (faulty->real()->pMethods) faulty->base.pMethods = &kMethods;
    return rc;
}

}  // namespace

InjectedFaults::InjectedFaults(std::vector<Fault> faults) {
    EXPECT_EQ(g_state, nullptr) << "one set of faults at a time";
    g_state = new State;
    g_state->real = sqlite3_vfs_find(nullptr);
    g_state->vfs = *g_state->real;  // every call but opening goes straight to the real layer
    g_state->vfs.zName = "faulty";
    g_state->vfs.pNext = nullptr;
    // SQLite allocates this many bytes per handle, so it must cover our struct and the real
    // layer's handle behind it.
    g_state->vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_state->real->szOsFile;
    g_state->vfs.xOpen = Open;
    g_state->faults = std::move(faults);
    g_state->seen.assign(g_state->faults.size(), 0);
    EXPECT_EQ(sqlite3_vfs_register(&g_state->vfs, 1), SQLITE_OK);
}

InjectedFaults::~InjectedFaults() {
    // Unregistering comes first, since SQLite's list points at the vfs inside the state.
    sqlite3_vfs_unregister(&g_state->vfs);
    delete g_state;
    g_state = nullptr;
}

int InjectedFaults::failures() const { return g_state->failures; }

}  // namespace plat::testing_faults
