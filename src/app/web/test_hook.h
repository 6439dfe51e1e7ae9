#pragma once
// Queries the page (and the browser test) may make of the running game through Module.ccall: the state
// dump, and where world points and UI objects are on the page. Read-only: nothing here changes the game.
namespace web {

class WebGame;

/// The game the queries read; not owned, null before it runs.
void SetQueriedGame(WebGame* game);

}  // namespace web
