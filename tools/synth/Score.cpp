// The music: pentatonic melodies over bass, chords and light drums, rendered as seamless loops.
//
// Each loop is a circular signal exactly a whole number of bars long: notes still ringing at the
// end wrap round into the start, so the end runs on into the beginning without a seam.
#include "Score.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

#include "Instruments.h"

namespace Synth {
namespace {

struct Chord {
  int bass;  // root in the bass octave
  bool minor;
};

Chord ChordNamed(const std::string& name) {
  const bool minor = name.size() > 1 && name.back() == 'm';
  const std::string root = minor ? name.substr(0, name.size() - 1) : name;
  // Bass roots between C2 and B2.
  return {NoteNumber(root + "2"), minor};
}

struct Groove {
  double beatsPerMinute;
  std::vector<std::string> chords;  // one per bar
  std::vector<std::string> melody;  // one line of 8 slots per bar
  double SlotSeconds() const { return 60.0 / beatsPerMinute / 2; }
  double BarSeconds() const { return SlotSeconds() * 8; }
  double Seconds() const { return BarSeconds() * static_cast<double>(chords.size()); }
};

void AddChordPad(Signal& out, const Chord& chord, double start, double length, float gain) {
  const int root = chord.bass + 24;
  for (int interval : {0, chord.minor ? 3 : 4, 7}) Pad(out, start, length, MidiToHz(root + interval), gain);
}

using Voice = void (*)(Signal&, double start, double length, double hz, float gain);

// The melody on `voice`, with an echo three slots behind each note.
void AddLead(Signal& mix, const Groove& groove, Voice voice, float feedback, int taps) {
  Signal lead(groove.Seconds(), true);
  for (const auto& note : ParseLine(groove.melody, groove.SlotSeconds()))
    voice(lead, note.start, note.length * 0.9, MidiToHz(note.midi), 1);
  lead.Echo(groove.SlotSeconds() * 3, feedback, taps);
  mix.Mix(lead, 0.3f);
}

// Calls `bar(index, chord, start)` for every bar.
template <typename F>
void ForEachBar(const Groove& groove, F&& bar) {
  for (std::size_t i = 0; i < groove.chords.size(); ++i)
    bar(i, ChordNamed(groove.chords[i]), static_cast<double>(i) * groove.BarSeconds());
}

}  // namespace

int NoteNumber(const std::string& name) {
  static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note: " + name);
  int note = SEMITONES[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++note;
    ++at;
  } else if (name[at] == 'b') {
    --note;
    ++at;
  }
  if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at])))
    throw std::invalid_argument("bad note: " + name);
  return note + 12 * (name[at] - '0' + 1);
}

std::vector<ScoreNote> ParseLine(const std::vector<std::string>& bars, double slotSeconds) {
  std::vector<ScoreNote> notes;
  bool holding = false;
  int slot = 0;
  for (const auto& bar : bars) {
    std::istringstream tokens(bar);
    std::string token;
    while (tokens >> token) {
      if (token == "-") {
        if (!holding) throw std::invalid_argument("a hold with no note before it");
        notes.back().length += slotSeconds;
      } else if (token == ".") {
        holding = false;
      } else {
        notes.push_back({slot * slotSeconds, slotSeconds, NoteNumber(token)});
        holding = true;
      }
      ++slot;
    }
  }
  return notes;
}

Signal GameplayLoop() {
  const Groove groove{128,
                      {"C", "Am", "F", "G", "C", "Am", "F", "G", "F", "G", "Em", "Am", "F", "G", "C", "G"},
                      {
                          "E5 - G5 - A5 G5 E5 -", "C5 - E5 - D5 C5 A4 -", "A4 C5 D5 - C5 - A4 -", "G4 - A4 C5 D5 - - .",
                          "E5 - G5 - A5 - C6 -", "A5 G5 E5 - D5 - C5 -", "D5 - C5 A4 C5 - D5 -", "D5 - - - G4 A4 C5 D5",
                          "E5 - D5 - C5 - A4 -", "D5 - - G4 D5 - E5 -", "E5 - G5 - E5 - D5 -", "C5 - - - A4 - C5 D5",
                          "E5 - G5 - A5 G5 E5 -", "D5 - E5 - D5 C5 A4 -", "G4 - C5 - E5 - G5 -", "A5 - G5 - D5 - - .",
                      }};
  const double slot = groove.SlotSeconds();
  Signal mix(groove.Seconds(), true);
  AddLead(mix, groove, Pluck, 0.3f, 3);
  ForEachBar(groove, [&](std::size_t index, const Chord& chord, double at) {
    // Bass: root, syncopated root, fifth, octave.
    const struct {
      int slot, interval, length;
    } line[] = {{0, 0, 2}, {3, 0, 1}, {4, 7, 2}, {6, 12, 2}};
    for (const auto& step : line)
      Bass(mix, at + step.slot * slot, step.length * slot * 0.85, MidiToHz(chord.bass + step.interval), 0.38f);
    AddChordPad(mix, chord, at, groove.BarSeconds() * 0.95, 0.07f);
    for (int s = 0; s < 8; ++s) {
      const auto seed = static_cast<std::uint32_t>(index * 8 + s);
      if (s == 0 || s == 4) Kick(mix, at + s * slot, 0.55f);
      if (s == 2 || s == 6) Clap(mix, at + s * slot, 0.10f, seed);
      if (s % 2 == 1) Hat(mix, at + s * slot, 0.06f, seed);
    }
  });
  mix.Normalise(0.8f);
  return mix;
}

Signal HomeLoop() {
  const Groove groove{96,
                      {"F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C", "Dm", "Bb", "F", "C"},
                      {
                          "A4 - C5 - D5 - C5 -", "F5 - - - D5 - C5 -", "D5 - C5 - A4 - G4 -", "G4 - - - . . . .",
                          "A4 - C5 - F5 - G5 -", "A5 - G5 - F5 - D5 -", "F5 - D5 - C5 - D5 -", "C5 - - - - - . .",
                          "D5 - F5 - A5 - G5 -", "F5 - D5 - C5 - A4 -", "C5 - A4 - G4 - A4 -", "G4 - - - - - . .",
                      }};
  const double slot = groove.SlotSeconds();
  Signal mix(groove.Seconds(), true);
  AddLead(mix, groove, Bell, 0.35f, 4);
  ForEachBar(groove, [&](std::size_t index, const Chord& chord, double at) {
    // Bass: root and fifth in half notes, a soft kick and an off-beat shaker.
    Bass(mix, at, 4 * slot * 0.9, MidiToHz(chord.bass), 0.32f);
    Bass(mix, at + 4 * slot, 4 * slot * 0.9, MidiToHz(chord.bass + 7), 0.28f);
    AddChordPad(mix, chord, at, groove.BarSeconds() * 0.95, 0.09f);
    Kick(mix, at, 0.3f);
    for (int s = 1; s < 8; s += 2) Hat(mix, at + s * slot, 0.035f, static_cast<std::uint32_t>(1000 + index * 8 + s));
  });
  mix.Normalise(0.8f);
  return mix;
}

}  // namespace Synth
