#pragma once
// The data folder in the browser: an in-memory folder mirrored to IndexedDB. The saved copy is read
// back once at start; the game may only touch the folder after that, and every change it makes is
// copied back (one copy in flight, one queued behind it, so that no change is ever left out).
namespace web {

/// The folder the game keeps its data in.
inline constexpr const char* kDataDir = "/data";

/// Mounts the folder and starts reading the saved copy from IndexedDB. Also copies the folder back
/// whenever the page is hidden or left.
void MountDataFolder();
/// True once the saved copy has been read (or could not be: then the game plays without keeping
/// anything, and nothing is ever copied back over what IndexedDB may still hold).
bool DataFolderReady();
/// Asks for a copy of the folder to IndexedDB: starts one, or queues one behind the copy in flight.
void RequestDataSync();

}  // namespace web
