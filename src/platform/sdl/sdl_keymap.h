// SDL scancodes to DirectInput keyboard scan codes.
#pragma once

#include <SDL.h>

#include <cstdint>

// The DirectInput code of an SDL scancode, 0 for keys the kit does not know.
uint8_t DirectInputCodeOf(SDL_Scancode scancode);
