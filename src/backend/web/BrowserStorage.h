#pragma once
// Saved work in the browser: the data directory is an IndexedDB-backed file system that the
// page loads before the game starts (see page/pre.js); this copies it back after every save.
namespace qh::web {

// From now on every completed write or removal in the data directory is copied to IndexedDB
// (one copy at a time; changes during a copy are taken by the next one).
void PersistDataAfterEveryChange();

}  // namespace qh::web
