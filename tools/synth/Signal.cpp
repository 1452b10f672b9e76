// Sample buffers: mixing, circular wrap, echo and level.
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace Synth {

// Holds one sound in a buffer sized once from its duration. Echo places its taps through Add, so
// they wrap on a circular signal and are cut off on a linear one, while Mix goes index by index up
// to the shorter length. Normalise sets the final level, so later changes can move the peak again.
Signal::Signal(double seconds, bool circular)
    : _samples(static_cast<std::size_t>(std::llround(seconds * SAMPLE_RATE)), 0.0f), _circular(circular) {}

void Signal::Add(long long index, float value) {
  const auto size = static_cast<long long>(_samples.size());
  if (size == 0) return;
  if (_circular) {
    index %= size;
    // The remainder of a negative index is negative or zero: -1 becomes size - 1.
    if (index < 0) index += size;
  } else if (index < 0 || index >= size) {
    return;
  }
  _samples[static_cast<std::size_t>(index)] += value;
}

void Signal::Mix(const Signal& other, float gain) {
  const std::size_t n = std::min(_samples.size(), other._samples.size());
  for (std::size_t i = 0; i < n; ++i) _samples[i] += other._samples[i] * gain;
}

void Signal::Echo(double delay, float feedback, int taps) {
  // Taps read this copy, so they do not echo one another; feedback 0.3 gives gains of 0.3, 0.09
  // and 0.027.
  const std::vector<float> dry = _samples;
  const auto offset = static_cast<long long>(std::llround(delay * SAMPLE_RATE));
  float gain = 1.0f;
  for (int tap = 1; tap <= taps; ++tap) {
    gain *= feedback;
    for (std::size_t i = 0; i < dry.size(); ++i) Add(static_cast<long long>(i) + offset * tap, dry[i] * gain);
  }
}

void Signal::Normalise(float peak) {
  const float loudest = Peak();
  // Silence stays as it is, which avoids dividing by zero.
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& sample : _samples) sample *= scale;
}

void Signal::TaperEnd(double seconds) {
  const auto n = std::min(_samples.size(), static_cast<std::size_t>(seconds * SAMPLE_RATE));
  for (std::size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(n);  // 0 at the very end
    const auto gain = static_cast<float>(0.5 - 0.5 * std::cos(x * 3.14159265358979));
    _samples[_samples.size() - 1 - i] *= gain;
  }
}

float Signal::Peak() const {
  float loudest = 0;
  for (float sample : _samples) loudest = std::max(loudest, std::abs(sample));
  return loudest;
}

}  // namespace Synth
