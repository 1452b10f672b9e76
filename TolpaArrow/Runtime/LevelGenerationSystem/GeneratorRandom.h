// The level generator's random source: the platform's seeded generator, the same on every platform and
// standard library, so a pack is reproducible.
#pragma once

#include "Platform/SeededRandom.h"

namespace TolpaArrow {

using GeneratorRandom = Platform::SeededRandom;

}  // namespace TolpaArrow
