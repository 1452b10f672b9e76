// Sound effects: short pops and ticks, a wobbling knock, and the win and fail jingles.
#include "Clips.h"

#include <utility>

#include "Instruments.h"

namespace Synth {
namespace {

// Ends the clip at rest and sets its level.
Signal Finished(Signal out, double taper, float peak) {
  out.TaperEnd(taper);
  out.Normalise(peak);
  return out;
}

}  // namespace

Signal ArrowTap(int variant) {
  static const int NOTES[] = {76, 79, 81};  // E5, G5, A5
  Signal out(0.14, false);
  Pop(out, 0, MidiToHz(NOTES[(variant - 1 + 3) % 3]), 1);
  return Finished(std::move(out), 0.01, 0.6f);
}

Signal ArrowStun() {
  Signal out(0.5, false);
  Bonk(out, 0, 1, 7);
  return Finished(std::move(out), 0.02, 0.7f);
}

Signal ButtonClick() {
  Signal out(0.07, false);
  Tick(out, 0, 1, 3);
  return Finished(std::move(out), 0.005, 0.5f);
}

Signal Win() {
  Signal out(1.6, false);
  const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) Bell(out, 0.09 * i, 0.25, MidiToHz(arpeggio[i]), 0.5f);
  for (int note : {84, 88, 91}) Bell(out, 0.36, 0.8, MidiToHz(note), 0.35f);
  Pluck(out, 0.36, 0.3, MidiToHz(96), 0.15f);
  for (int note : {60, 64, 67}) Pad(out, 0.3, 0.6, MidiToHz(note), 0.1f);
  return Finished(std::move(out), 0.05, 0.75f);
}

Signal Fail() {
  Signal out(1.4, false);
  const struct {
    double start, length;
    int note;
  } steps[] = {{0, 0.22, 69}, {0.28, 0.22, 68}, {0.56, 0.22, 67}, {0.84, 0.42, 66}};
  for (const auto& step : steps) Horn(out, step.start, step.length, MidiToHz(step.note), 0.6f);
  return Finished(std::move(out), 0.02, 0.7f);
}

}  // namespace Synth
