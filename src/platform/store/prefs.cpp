/*
 * Holds the store's pointer without owning it; SetPrefs must supply a live store before Prefs is
 * called.
 */
#include "platform/store/prefs.h"

#include <cassert>

namespace plat {
namespace {
PrefsStore* g_store = nullptr;
}

PrefsStore& Prefs() {
    assert(g_store && "the preferences store is opened by the app");
    return *g_store;
}

bool HasPrefs() { return g_store != nullptr; }

void SetPrefs(PrefsStore* store) { g_store = store; }

}  // namespace plat
