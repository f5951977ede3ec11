#include "platform/store/saved_files.h"

#include <emscripten.h>
#include <sqlite3.h>

namespace plat {
namespace {

// Runs just before a commit is written: the page copies the files once the write is done.
int CopyAfterCommit(void*) {
    EM_ASM(Module.catnipSaveFiles());
    return 0;  // 0 lets the commit go ahead
}

int WatchCommits(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, CopyAfterCommit, nullptr);
    return SQLITE_OK;
}

}  // namespace

void KeepSavedFilesDurable() {
    // Every connection opened from now on, the store's and the services', gets the hook.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchCommits));
}

}  // namespace plat
