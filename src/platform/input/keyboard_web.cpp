#include "platform/input/keyboard.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstring>

namespace plat {

void OpenKeyboard() {
    SDL_StartTextInput();
    EM_ASM(Module.catnipKeyboard(true));
}

void CloseKeyboard() {
    SDL_StopTextInput();
    EM_ASM(Module.catnipKeyboard(false));
}

}  // namespace plat

extern "C" {

// One character typed into the page's text element (UTF-8).
EMSCRIPTEN_KEEPALIVE void catnip_typed(const char* character) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, character, sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
}

// A key pressed there that types nothing (Backspace, Return, Escape), as an SDL key code.
EMSCRIPTEN_KEEPALIVE void catnip_key(int keycode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = keycode;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}
}
