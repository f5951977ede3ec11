#pragma once
// What the page around a browser build may ask the running game: where a view object or a board
// cell is on the page, so that a test page can touch it as a player would. Nothing on the desktop.
namespace app {

class App;

// Makes `app` the game the page asks (null: none, as when the app closes).
void ExposeToPage(App* app);

}  // namespace app
