#pragma once
// Storage faults on demand, for the preferences store's tests: while an InjectedFaults lives, SQLite's
// default file layer is a wrapper around the real one that fails chosen calls with chosen codes, as a full
// disk, a failing device, a missing permission or a process out of file descriptors would. Nothing else of
// the store changes, and no test needs special rights.
#include <vector>

namespace plat::testing_faults {

enum class FileKind {
    kDatabase,  // the store's main file
    kWal,       // its -wal file
    kShm,       // its -shm file, reached only through the main file's shared-memory calls
    kAny,
};

enum class Call {
    kOpen,     // opening (or creating) a file
    kRead,
    kWrite,    // writing, truncating or growing a file
    kShmMap,   // mapping a region of the -shm file
};

struct Fault {
    FileKind file;
    Call call;
    int code;         // the SQLite code the call returns instead, e.g. SQLITE_FULL
    int skip = 0;     // matching calls let through before the first failure
    bool once = false;  // fails one call only, as a passing glitch does
};

// Stores opened while this lives go through the wrapper; close them before it goes.
class InjectedFaults {
public:
    explicit InjectedFaults(std::vector<Fault> faults);
    ~InjectedFaults();
    InjectedFaults(const InjectedFaults&) = delete;
    InjectedFaults& operator=(const InjectedFaults&) = delete;

    // How many calls have been failed so far.
    int failures() const;
};

}  // namespace plat::testing_faults
