/*
 * Passes messages and milestones to the page through small EM_JS functions, each wrapped by one
 * exported function. Strings cross as C pointers that UTF8ToString copies during the call, so the
 * caller's buffer need not outlive it.
 */
#include "app/web/page.h"

#include <emscripten.h>

namespace web {
namespace {

// The console line is written first and does not depend on the page: wfShowError is optional, and
// without it the message still reaches the console.
EM_JS(void, ShowErrorJs, (const char* text), {
  var message = UTF8ToString(text);
  console.error('wirefield: ' + message);
  if (Module.wfShowError) Module.wfShowError(message);
});
EM_JS(void, ConsoleLineJs, (const char* text), { console.log(UTF8ToString(text)); });
EM_JS(double, NowJs, (), { return performance.now(); });
EM_JS(void, FirstMapFrameJs, (int scene, double pageMs, double sinceStartMs), {
  Module.wfFirstMapFrameMs = pageMs;
  Module.wfFirstMapFrameSinceStartMs = sinceStartMs;
  console.log('wirefield: first frame of scene ' + scene + ' at ' + pageMs.toFixed(1) +
              ' ms after page start, ' + sinceStartMs.toFixed(1) + ' ms after the game started');
});
EM_JS(void, HideLoadingJs, (), {
  if (Module.wfHideLoading) Module.wfHideLoading();
});

}  // namespace

void ShowFatalError(const std::string& message) { ShowErrorJs(message.c_str()); }
void ConsoleLine(const std::string& line) { ConsoleLineJs(line.c_str()); }
double PageMilliseconds() { return NowJs(); }
void ReportFirstMapFrame(int scene, double pageMs, double sinceStartMs) {
  FirstMapFrameJs(scene, pageMs, sinceStartMs);
}
void HideLoading() { HideLoadingJs(); }

}  // namespace web
