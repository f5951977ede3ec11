#pragma once
// Keeps the saved files (the store's database, the log, the rasterised pictures) durable where
// the system does not do it by itself.
namespace plat {

// Call once before the first database opens. Desktop: nothing to do, a committed write is on disk.
// Browser: the files live in memory and are copied to the page's IndexedDB shortly after each
// commit of any database (and by the page whenever it is hidden).
void KeepSavedFilesDurable();

}  // namespace plat
