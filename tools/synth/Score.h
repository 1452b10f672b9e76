// Written music: note lines in a compact text form, chords, and the two loops arranged from them.
#pragma once

#include <string>
#include <vector>

#include "Signal.h"

namespace Synth {

struct ScoreNote {
  double start;   // seconds
  double length;  // seconds
  int midi;
};

// Parses bars of space-separated slots: a note name with octave ("E5", "F#4", "Bb3") starts a
// note, "-" holds the one before for another slot, "." is a rest. Throws on a bad token.
std::vector<ScoreNote> ParseLine(const std::vector<std::string>& bars, double slotSeconds);
int NoteNumber(const std::string& name);

// The gameplay loop: bright and bouncy, C major, 128 beats a minute, 16 bars (30 s).
Signal GameplayLoop();
// The home loop: calm bells, F major, 96 beats a minute, 12 bars (30 s).
Signal HomeLoop();

}  // namespace Synth
