// A mono sample buffer at the synthesiser's rate, linear or circular (a loop whose tails wrap round).
#pragma once

#include <cstddef>
#include <vector>

namespace Synth {

inline constexpr int SAMPLE_RATE = 44100;

class Signal {
 public:
  Signal(double seconds, bool circular);

  std::size_t Size() const { return _samples.size(); }
  double Seconds() const { return static_cast<double>(_samples.size()) / SAMPLE_RATE; }
  bool Circular() const { return _circular; }
  const std::vector<float>& Samples() const { return _samples; }

  // Adds to sample `index`; a circular signal wraps it round, a linear one drops what falls outside.
  void Add(long long index, float value);
  // Adds another signal of the same kind, scaled.
  void Mix(const Signal& other, float gain);
  // Echo taps: copies of the signal `delay` seconds apart, each `feedback` times the last.
  void Echo(double delay, float feedback, int taps);
  // Scales so that the loudest sample reaches `peak` (of full scale 1).
  void Normalise(float peak);
  // Fades the last `seconds` to silence (one-shots end exactly at rest).
  void TaperEnd(double seconds);
  float Peak() const;

 private:
  std::vector<float> _samples;
  bool _circular;
};

}  // namespace Synth
