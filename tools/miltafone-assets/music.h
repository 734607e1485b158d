// The four pieces of music, composed here as note lists and rendered as seamless loops at 44.1 kHz.
#pragma once

#include "synth.h"

Sound MakeSelectTheme();   // "sound/rocket13.mp3": the stage select, bright and bouncy
Sound MakeLabTheme();      // "sound/kenkyuujo.mp3": play in areas 0..3, curious, minor key
Sound MakeZigzagTheme();   // "sound/jiguzagu.mp3": play in areas 4..6, driving
Sound MakeClosingTheme();  // "sound/yasagm.mp3": the closing messages and the ending, gentle
