// Voices of the synthesiser: additive and FM tones under smooth envelopes, and a few noise drums.
#include "Instruments.h"

#include <cmath>

namespace Synth {
namespace {

// Renders single notes into a Signal, adding to what is already there so that notes can overlap.
// Each voice hands Render a function of the time since its note began, and Render places the
// results through Signal::Add. The voices with a length take their loudness from Envelope and run
// on through its release, while the drums and most short effects fade by exponentials. Running
// phases and noise filters keep state between calls, so they depend on Render's order.
constexpr double TAU = 6.283185307179586;

// Attack (smooth step), exponential decay towards the sustain level while the gate is open, then
// a cosine release to zero: continuous everywhere, so notes never click.
struct Envelope {
  double attack;
  double decay;
  double sustain;
  double release;

  // The two branches meet at 1 when t reaches the attack: the smooth step ends there and the
  // exponential starts there.
  double Held(double t) const {
    if (t < attack) {
      const double a = t / attack;
      return a * a * (3 - 2 * a);
    }
    return sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
  }
  double At(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return Held(t);
    // The release scales the level reached at the gate, so a note cut off during its attack fades
    // from where it stood. Halfway through, the cosine is 0 and the level is half of Held(gate).
    const double r = (t - gate) / release;
    if (r >= 1) return 0;
    return Held(gate) * 0.5 * (1 + std::cos(r * TAU / 2));
  }
};

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _state(seed * 2654435761u + 1u) {}
  float Next() {
    _state = _state * 1664525u + 1013904223u;
    // The top 24 bits, which a float holds exactly, divide to 0 up to just under 2 before the
    // shift down by 1.
    return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t _state;
};

// Calls `sample(t)` for every sample of a note starting at `start` and lasting `seconds`.
template <typename F>
void Render(Signal& out, double start, double seconds, F&& sample) {
  const long long first = std::llround(start * SAMPLE_RATE);
  const auto count = static_cast<long long>(std::ceil(seconds * SAMPLE_RATE));
  // Goes in time order, one call per sample: voices advance phase and noise inside the call, so
  // skipping or repeating samples would change their pitch.
  for (long long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    out.Add(first + i, static_cast<float>(sample(t)));
  }
}

}  // namespace

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 gives 880 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void Pluck(Signal& out, double start, double length, double hz, float gain) {
  const Envelope env{0.004, 0.16, 0.25, 0.07};
  // The added release time lets the envelope reach zero before rendering stops; without it the
  // note would end in a jump.
  Render(out, start, length + env.release, [&](double t) {
    // The modulation index falls from 2.5 towards 0.3, so the note starts bright and mellows.
    const double index = 2.2 * std::exp(-t / 0.06) + 0.3;
    const double a = std::sin(TAU * hz * t + index * std::sin(TAU * hz * t));
    // This copy is 0.3% sharp and beats against the first, about twice a second at 659 Hz.
    const double b = std::sin(TAU * hz * 1.003 * t + 0.6 * index * std::sin(TAU * hz * 1.003 * t));
    // 1.4 is the sum of the two weights, which keeps the tone within -1 to 1 before gain.
    return env.At(t, length) * (a + 0.4 * b) / 1.4 * gain;
  });
}

void Bell(Signal& out, double start, double length, double hz, float gain) {
  // With a sustain of 0 the bell keeps dying away even while its gate is open.
  const Envelope env{0.002, 0.7, 0.0, 0.25};
  Render(out, start, length + env.release, [&](double t) {
    const double index = 1.6 * std::exp(-t / 0.4);
    const double body = std::sin(TAU * hz * t + index * std::sin(TAU * 2 * hz * t));
    const double shimmer = 0.25 * std::sin(TAU * 4.01 * hz * t) * std::exp(-t / 0.15);
    return env.At(t, length) * (body + shimmer) / 1.25 * gain;
  });
}

void Bass(Signal& out, double start, double length, double hz, float gain) {
  const Envelope env{0.008, 0.25, 0.6, 0.05};
  Render(out, start, length + env.release, [&](double t) {
    const double phase = TAU * hz * t;
    // The overtones fade faster than the fundamental, so a long note settles to a nearly plain
    // sine.
    const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) * std::exp(-t / 0.2) +
                        0.1 * std::sin(3 * phase) * std::exp(-t / 0.1);
    return env.At(t, length) * tone / 1.4 * gain;
  });
}

void Pad(Signal& out, double start, double length, double hz, float gain) {
  const Envelope env{0.35, 1.0, 0.8, 0.5};
  Render(out, start, length + env.release, [&](double t) {
    const double wobble = 1 + 0.003 * std::sin(TAU * 5 * t);
    double tone = 0;
    for (int k = 1; k <= 5; ++k) {
      tone += std::sin(TAU * k * hz * wobble * t) / (k * k);
      tone += 0.5 * std::sin(TAU * k * hz * 1.004 * t) / (k * k);
    }
    // The 1/k² weights add up to about 1.46; with the half-level detuned copy that makes about
    // 2.2.
    return env.At(t, length) * tone / 2.2 * gain;
  });
}

void Horn(Signal& out, double start, double length, double hz, float gain) {
  const Envelope env{0.03, 0.3, 0.8, 0.12};
  double phase = 0;
  Render(out, start, length + env.release, [&](double t) {
    // Vibrato waits 0.15 s, then grows over 0.2 s to 1.2% of the pitch; at 0.25 s it is 0.6%.
    const double depth = t > 0.15 ? 0.012 * std::min(1.0, (t - 0.15) / 0.2) : 0;
    // Summing small phase steps keeps the wave continuous while its frequency moves.
    phase += TAU * hz * (1 + depth * std::sin(TAU * 5.5 * t)) / SAMPLE_RATE;
    const double level = env.At(t, length);
    // Upper harmonics follow the level or its square, so the tone brightens as it gets louder.
    const double tone = std::sin(phase) + 0.5 * level * std::sin(2 * phase) + 0.33 * level * std::sin(3 * phase) +
                        0.2 * level * level * std::sin(4 * phase) + 0.12 * level * level * std::sin(5 * phase);
    return level * tone / 2.15 * gain;
  });
}

void Kick(Signal& out, double start, float gain) {
  double phase = 0;
  Render(out, start, 0.4, [&](double t) {
    // The pitch drops from 138 Hz towards 48 Hz.
    phase += TAU * (48 + 90 * std::exp(-t / 0.035)) / SAMPLE_RATE;
    const double attack = std::min(1.0, t / 0.002);
    // The exponential still leaves about 8% at 0.4 s, so a cosine over the last 0.05 s closes the
    // gap.
    const double tail = t > 0.35 ? 0.5 * (1 + std::cos((t - 0.35) / 0.05 * TAU / 2)) : 1.0;
    return std::sin(phase) * attack * std::exp(-t / 0.16) * tail * gain;
  });
}

void Hat(Signal& out, double start, float gain, std::uint32_t seed) {
  Noise noise(seed);
  float previous = 0;
  Render(out, start, 0.1, [&](double t) {
    const float x = noise.Next();
    // Subtracting most of the previous sample strips the low frequencies and leaves hiss.
    const float bright = x - 0.95f * previous;
    previous = x;
    const double attack = std::min(1.0, t / 0.001);
    const double tail = t > 0.09 ? 0.5 * (1 + std::cos((t - 0.09) / 0.01 * TAU / 2)) : 1.0;
    return bright * attack * std::exp(-t / 0.03) * tail * gain;
  });
}

void Clap(Signal& out, double start, float gain, std::uint32_t seed) {
  Noise noise(seed);
  double low = 0;
  Render(out, start, 0.25, [&](double t) {
    // A running average does the reverse of the hat's filter and dulls the noise.
    low = 0.6 * low + 0.4 * noise.Next();
    const double attack = std::min(1.0, t / 0.002);
    const double tail = t > 0.22 ? 0.5 * (1 + std::cos((t - 0.22) / 0.03 * TAU / 2)) : 1.0;
    const double body = low * std::exp(-t / 0.07) + 0.3 * std::sin(TAU * 200 * t) * std::exp(-t / 0.04);
    return body * attack * tail * gain;
  });
}

void Pop(Signal& out, double start, double hz, float gain) {
  double phase = 0;
  Render(out, start, 0.14, [&](double t) {
    phase += TAU * hz * (1 + 0.6 * std::exp(-t / 0.012)) / SAMPLE_RATE;
    const double attack = std::min(1.0, t / 0.0015);
    const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) * std::exp(-t / 0.02);
    // About 3% of the level remains at 0.14 s, so the caller has to taper the end.
    return tone * attack * std::exp(-t / 0.04) * gain;
  });
}

void Bonk(Signal& out, double start, float gain, std::uint32_t seed) {
  Noise noise(seed);
  double low = 0;
  double thud = 0;
  Render(out, start, 0.14, [&](double t) {
    thud += TAU * (70 + 180 * std::exp(-t / 0.05)) / SAMPLE_RATE;
    low = 0.8 * low + 0.2 * noise.Next();
    const double attack = std::min(1.0, t / 0.001);
    return (std::sin(thud) * std::exp(-t / 0.05) + 0.6 * low * std::exp(-t / 0.015)) * attack * gain;
  });
  // The wobbling part overlaps the knock from 0.03 s. Its centre pitch falls from 330 Hz to 165 Hz
  // at 0.45 s, just when the 0.4 s gate and 0.05 s release reach silence.
  double phase = 0;
  const Envelope env{0.01, 0.18, 0.0, 0.05};
  Render(out, start + 0.03, 0.47, [&](double t) {
    const double hz = 330 * (1 - 0.5 * t / 0.45) * (1 + 0.05 * std::sin(TAU * 16 * t));
    phase += TAU * hz / SAMPLE_RATE;
    const double tone = std::sin(phase + 0.8 * std::exp(-t / 0.2) * std::sin(phase));
    return env.At(t, 0.4) * tone * 0.7 * gain;
  });
}

void Tick(Signal& out, double start, float gain, std::uint32_t seed) {
  Noise noise(seed);
  Render(out, start, 0.07, [&](double t) {
    const double attack = std::min(1.0, t / 0.0005);
    // The noise goes first, then the 2200 Hz tone, and the 1100 Hz tone lasts longest.
    const double tone = std::sin(TAU * 2200 * t) * std::exp(-t / 0.006) +
                        0.6 * std::sin(TAU * 1100 * t) * std::exp(-t / 0.012) +
                        0.3 * noise.Next() * std::exp(-t / 0.002);
    return tone * attack * gain;
  });
}

}  // namespace Synth
