// The one hub where every piece of static state registers its reset: start-up and test fixtures call ResetAll.
#pragma once

#include <functional>
#include <string_view>

namespace Platform {

class StaticState {
 public:
  // Lower phases reset first: the engine's world goes at phase 0 (its objects may still reach
  // the statics while they are destroyed), plain static slots at the default phase.
  static constexpr int WORLD_PHASE = 0;
  static constexpr int DEFAULT_PHASE = 100;

  // Registers once per key; a second registration under the same key is ignored.
  static void Register(std::string_view key, std::function<void()> reset, int phase = DEFAULT_PHASE);
  static void ResetAll();
};

// Registers a reset on first construction; meant as a function-local static next to the state it resets.
struct StaticStateRegistration {
  StaticStateRegistration(std::string_view key, std::function<void()> reset, int phase = StaticState::DEFAULT_PHASE) {
    StaticState::Register(key, std::move(reset), phase);
  }
};

}  // namespace Platform
