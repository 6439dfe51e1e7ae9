#pragma once
// What the game tells the page it runs in: errors to show, and milestones the page and the browser
// test read (in the console, and as members of the Module object).
#include <string>

namespace web {

/// Shows `message` over the canvas (a fault the player cannot play past) and writes it to the console.
void ShowFatalError(const std::string& message);
/// Writes `line` to the console as one line (the browser test reads these).
void ConsoleLine(const std::string& line);
/// Milliseconds since the page began to load (the browser's performance clock).
double PageMilliseconds();
/// Marks the first frame drawn with a map loaded: Module.wfFirstMapFrameMs and a console line.
void ReportFirstMapFrame(int scene, double pageMs, double sinceStartMs);
/// Hides the loading bar: the game is running.
void HideLoading();

}  // namespace web
