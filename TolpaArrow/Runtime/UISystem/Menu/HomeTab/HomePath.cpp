// HomePath: the path's levels from the current one on.
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/HomePath.h"

#include "TolpaArrow/Runtime/CoreSystem/Database.h"

namespace TolpaArrow::HomePath {

// Lists consecutive levels without wrapping or an upper limit: currentLevel 4 with nodeCount 3
// gives indexes 4, 5, 6 and numbers 5, 6, 7. A nodeCount of zero or less gives an empty list.
std::vector<HomePathLevel> Levels(int currentLevel, int nodeCount, const Database* database) {
  std::vector<HomePathLevel> levels;
  for (int i = 0; i < nodeCount; ++i) {
    HomePathLevel level;
    level.index = currentLevel + i;
    level.number = level.index + 1;
    if (database) level.difficulty = database->GetShownDifficulty(level.index);
    levels.push_back(level);
  }
  return levels;
}

}  // namespace TolpaArrow::HomePath
