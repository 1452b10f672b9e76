// The game's one-shot sound effects.
#pragma once

#include "Signal.h"

namespace Synth {

// A tap on a piece; three variants a pentatonic step apart (1 to 3).
Signal ArrowTap(int variant);
Signal ArrowStun();
Signal ButtonClick();
Signal Win();
Signal Fail();

}  // namespace Synth
