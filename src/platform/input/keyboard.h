#pragma once
// The keyboard a text field types with. On a phone's browser that is the on-screen keyboard,
// which only opens for a text element of the page: there the page keeps a hidden one and hands
// what is typed into it to the game as SDL's text and key events.
namespace plat {

// A text field took the focus: typed text arrives as SDL_TEXTINPUT events from now on.
void OpenKeyboard();
// The field let the focus go.
void CloseKeyboard();

}  // namespace plat
