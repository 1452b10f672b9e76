// HomePath: which levels the home path shows and how hard each looks. No engine in here.
#pragma once

#include <vector>

#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDifficulty.h"

namespace TolpaArrow {

class Database;

struct HomePathLevel {
  int index = 0;   // 0-based, as the level database counts
  int number = 0;  // index + 1, as the player reads it
  LevelDifficulty difficulty = LevelDifficulty::Normal;
};

namespace HomePath {

// Node i shows the level at index currentLevel + i, its difficulty by the one rule every screen uses
// (the onboarding presets up to their count, the level file past it). No database: every level Normal.
std::vector<HomePathLevel> Levels(int currentLevel, int nodeCount, const Database* database);

}  // namespace HomePath
}  // namespace TolpaArrow
