#include "app/web/browser_storage.h"

#include <emscripten.h>

namespace web {
namespace {

// The whole mirror lives on the JavaScript side, in Module.wfSync, where the page and the browser test
// can also see whether a copy is still under way.
// clang-format off
EM_JS(void, MountAndLoad, (const char* dir), {
  var path = UTF8ToString(dir);
  var sync = Module.wfSync = {
    ready: false,   // the saved copy has been read
    usable: false,  // ...and IndexedDB works: copies back may be made
    busy: false,    // a copy back is in flight
    queued: false,  // another one must start when it ends
    done: 0,        // copies back completed
    failed: 0,      // copies back that failed
    idle: function() { return !sync.busy && !sync.queued; }
  };
  function push() {
    sync.busy = true;
    sync.queued = false;
    FS.syncfs(false, function(err) {
      sync.busy = false;
      if (err) {
        sync.failed++;
        console.warn('wirefield: saving to IndexedDB failed: ' + err);
      } else {
        sync.done++;
      }
      if (sync.queued) push();
    });
  }
  sync.request = function() {
    if (!sync.usable) return;
    if (sync.busy) sync.queued = true; else push();
  };
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') sync.request();
  });
  window.addEventListener('pagehide', function() { sync.request(); });
  FS.mkdir(path);
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function(err) {
    if (err) {
      // Copying back would now delete what IndexedDB holds: play on without keeping anything.
      console.warn('wirefield: reading saved data from IndexedDB failed, progress will not be kept: ' + err);
    } else {
      sync.usable = true;
    }
    sync.ready = true;
  });
});
// clang-format on

EM_JS(int, LoadFinished, (), { return Module.wfSync && Module.wfSync.ready ? 1 : 0; });
EM_JS(void, RequestSync, (), {
  if (Module.wfSync) Module.wfSync.request();
});

}  // namespace

void MountDataFolder() { MountAndLoad(kDataDir); }
bool DataFolderReady() { return LoadFinished() != 0; }
void RequestDataSync() { RequestSync(); }

}  // namespace web
