/*
 * Turns SDL's text input events on and off with the focus.
 */
#include "platform/input/keyboard.h"

#include <SDL.h>

namespace plat {

void OpenKeyboard() { SDL_StartTextInput(); }

void CloseKeyboard() { SDL_StopTextInput(); }

}  // namespace plat
