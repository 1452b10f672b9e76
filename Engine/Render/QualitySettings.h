// QualitySettings: the project's ordered list of named graphics quality levels (index 0 the lowest), the
// level in use, and what each level asks of the drawing: mesh detail, particle budgets, sprite baking.
// Whatever builds meshes or emits particles reads the current level and rebuilds on the change event.
#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Event.h"

namespace Engine {

struct QualityLevel {
  std::string name;
  // Share of the full tessellation of generated meshes (1: as authored).
  float meshDetail = 1;
  // Share of the particles emitted and kept alive (rates, bursts, maximums).
  float particleBudget = 1;
  // Steady emission that belongs to no event (sparkles, rain while a view stays open).
  bool idleParticles = true;
  // Vector sprites are rasterised at this multiple of their drawn size and filtered down.
  int spriteSupersampling = 1;
};

class QualitySettings {
 public:
  // The level the project starts at before anything chooses one ("High").
  static constexpr int DEFAULT_LEVEL = 2;

  // "Low", "Medium", "High", "Ultra": Low hides detail and idle particles, Medium halves the particles,
  // High is the full look, Ultra bakes sprites supersampled.
  static std::vector<QualityLevel> ProjectLevels();

  static const std::vector<QualityLevel>& Levels();
  // Replaces the list (tests, or a project with other levels); the current index is kept when it is
  // still inside the list, else it becomes the last level (-1 for an empty list). No notification.
  static void SetLevels(std::vector<QualityLevel> levels);
  static std::vector<std::string> Names();

  // -1 only while the list is empty.
  static int GetQualityLevel();
  // The current level; a full-detail level named "" while the list is empty.
  static const QualityLevel& Current();
  // An index outside the list is ignored (false). A change raises Changed with the new index; with
  // `applyExpensiveChanges` off the listeners are told to defer what is costly (nothing here defers).
  static bool SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static Event<int>& Changed();

  // A count under the level's budget, rounded: 0 stays 0, anything else keeps at least 1.
  static int ScaleCount(int count, const QualityLevel& level);
  // A steady rate under the level's budget; `idle` rates stop where idle particles are off.
  static float ScaleRate(float rate, bool idle, const QualityLevel& level);
};

}  // namespace Engine
