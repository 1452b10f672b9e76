// The quality levels, the current index and the change event, reset with the rest of the static state.
#include "Engine/Render/QualitySettings.h"

#include <algorithm>
#include <cmath>

#include "Platform/StaticState.h"

namespace Engine {
namespace {

// Holds the level list, the current index and the change event in one static object, which Slot()
// creates on first use and which the accessors and setters share. SetQualityLevel raises the
// event, while SetLevels corrects the index silently. The two scaling functions use only the level
// passed in, so a caller can work from its own copy.
struct State {
  std::vector<QualityLevel> levels = QualitySettings::ProjectLevels();
  int current = QualitySettings::DEFAULT_LEVEL;
  Event<int> changed;
};

State& Slot() {
  static State state;
  static Platform::StaticStateRegistration registration("Engine.QualitySettings", [] {
    // Listeners go first, and the defaults are then restored without an event.
    Slot().changed.Clear();
    Slot().levels = QualitySettings::ProjectLevels();
    Slot().current = QualitySettings::DEFAULT_LEVEL;
  });
  return state;
}

}  // namespace

std::vector<QualityLevel> QualitySettings::ProjectLevels() {
  // Fields not named keep the defaults of QualityLevel, so "High" is full detail throughout.
  return {{.name = "Low", .meshDetail = 0.5f, .particleBudget = 0.5f, .idleParticles = false},
          {.name = "Medium", .particleBudget = 0.5f},
          {.name = "High"},
          {.name = "Ultra", .spriteSupersampling = 2}};
}

const std::vector<QualityLevel>& QualitySettings::Levels() { return Slot().levels; }

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
  State& state = Slot();
  state.levels = std::move(levels);
  const int count = static_cast<int>(state.levels.size());
  // Index 3 with a new list of 2 becomes 1. After an empty list the index is -1, and the next
  // filled list selects its last level.
  if (state.current >= count || state.current < 0) state.current = count - 1;
}

std::vector<std::string> QualitySettings::Names() {
  std::vector<std::string> names;
  for (const QualityLevel& level : Levels()) names.push_back(level.name);
  return names;
}

int QualitySettings::GetQualityLevel() { return Slot().current; }

const QualityLevel& QualitySettings::Current() {
  // Static, so that the returned reference outlives the call.
  static const QualityLevel none{};
  const State& state = Slot();
  if (state.current < 0 || state.current >= static_cast<int>(state.levels.size())) return none;
  return state.levels[static_cast<std::size_t>(state.current)];
}

bool QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  State& state = Slot();
  if (index < 0 || index >= static_cast<int>(state.levels.size())) return false;
  if (index == state.current) return true;
  // Stored before the event, so listeners that read Current() get the new level.
  state.current = index;
  state.changed.InvokeSafe(index);
  return true;
}

Event<int>& QualitySettings::Changed() { return Slot().changed; }

int QualitySettings::ScaleCount(int count, const QualityLevel& level) {
  if (count <= 0) return count;
  const float budget = std::max(0.0f, level.particleBudget);
  // At half budget 3 becomes 1.5 and rounds to 2; 1 at a quarter rounds to 0 and is lifted to 1.
  // Even a zero budget leaves one.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(count) * budget)));
}

float QualitySettings::ScaleRate(float rate, bool idle, const QualityLevel& level) {
  if (idle && !level.idleParticles) return 0;
  return rate * std::max(0.0f, level.particleBudget);
}

}  // namespace Engine
