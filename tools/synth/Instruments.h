// The synthesiser's voices: each renders one note into a signal (times and lengths in seconds).
#pragma once

#include <cstdint>

#include "Signal.h"

namespace Synth {

double MidiToHz(double note);

// Bright FM pluck: the lead of the gameplay loop and the taps.
void Pluck(Signal& out, double start, double length, double hz, float gain);
// Glassy FM bell with a long ring: the lead of the home loop and the win jingle.
void Bell(Signal& out, double start, double length, double hz, float gain);
// Round bass with a soft attack.
void Bass(Signal& out, double start, double length, double hz, float gain);
// Slow, soft chord tone.
void Pad(Signal& out, double start, double length, double hz, float gain);
// Brassy tone with vibrato (the fail jingle).
void Horn(Signal& out, double start, double length, double hz, float gain);
// Drums.
void Kick(Signal& out, double start, float gain);
void Hat(Signal& out, double start, float gain, std::uint32_t seed);
void Clap(Signal& out, double start, float gain, std::uint32_t seed);
// A short bright pop whose pitch drops into the note (the arrow taps).
void Pop(Signal& out, double start, double hz, float gain);
// A dull knock and a wobbling fall (the stun).
void Bonk(Signal& out, double start, float gain, std::uint32_t seed);
// A tiny dry tick (the button click).
void Tick(Signal& out, double start, float gain, std::uint32_t seed);

}  // namespace Synth
