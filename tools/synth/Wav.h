// Writing a signal as a 16-bit PCM mono WAV file.
#pragma once

#include <string>

#include "Signal.h"

namespace Synth {

// Answers false with a message in `error` when the file cannot be written.
bool WriteWav(const std::string& path, const Signal& signal, std::string& error);

}  // namespace Synth
