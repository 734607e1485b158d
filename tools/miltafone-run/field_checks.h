// Checks of the play state that must hold after every main-loop pass, whatever the input was.
#pragma once

#include <string>

// The slime and every tile object on the field, the floor in 0..3, every object table within its
// capacity. False with the first fault in error.
bool CheckFieldState(std::string& error);
