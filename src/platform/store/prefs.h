#pragma once
// The game's one preferences store, reachable from anywhere once the app has opened it.
#include "platform/store/prefs_store.h"

namespace plat {

PrefsStore& Prefs();
bool HasPrefs();
void SetPrefs(PrefsStore* store);

}  // namespace plat
