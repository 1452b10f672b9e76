// The running attempt's record.
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"

#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/Time/WallClock.h"

namespace TolpaArrow {

// Keeps the counters of one attempt and notifies listeners of real changes. Each setter ignores an
// equal value and stores a new one before raising its event, so a listener that reads the getter
// sees the new value. The constructor fills the fields directly and raises nothing.
LevelRuntimeData::LevelRuntimeData(int levelIndex, std::optional<LevelData> levelData, int maxHeart,
                                   std::optional<LevelFile> levelFile)
    : levelIndex(levelIndex), levelData(std::move(levelData)), levelFile(std::move(levelFile)), maxHeart(maxHeart) {
  _currentHeart = maxHeart;
  timeStartLevel = timerStartLevel = Platform::WallClock::Now().UnixSeconds();
  // The member must be named through this: the parameter of the same name has been moved from, and
  // its piece list can no longer be relied on.
  _currentArrowCount = this->levelData ? static_cast<int>(this->levelData->Arrows.size()) : 0;
}

void LevelRuntimeData::SetCurrentHeart(int hearts) {
  if (hearts == _currentHeart) return;
  _currentHeart = hearts;
  Platform::Log::Info(Platform::Format("Current Heart changed to {0}", hearts));
  OnHeartChanged.InvokeSafe(hearts);
}

void LevelRuntimeData::SetCurrentArrowCount(int pieces) {
  if (pieces == _currentArrowCount) return;
  _currentArrowCount = pieces;
  OnArrowCountChanged.InvokeSafe(pieces);
}

void LevelRuntimeData::SetMovesMade(int moves) {
  if (moves == _movesMade) return;
  _movesMade = moves;
  OnMovesChanged.InvokeSafe(moves);
}

std::int64_t LevelRuntimeData::GetLevelDuration() const { return Platform::WallClock::Now().UnixSeconds() - timeStartLevel; }

}  // namespace TolpaArrow
