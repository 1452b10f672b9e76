// LevelRuntimeData: the record of one running attempt: the level, its record and file, the hearts, the
// pieces still to send off, the start time and whether a rewarded hint was watched, with change callbacks.
#pragma once

#include <cstdint>
#include <optional>

#include "Engine/Core/Event.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelFile.h"

namespace TolpaArrow {

class LevelRuntimeData {
 public:
  static constexpr int MAX_HEART = 3;

  // Hearts := maxHeart; both start times := now (UTC seconds); pieces := the record's piece count (0 without).
  LevelRuntimeData(int levelIndex, std::optional<LevelData> levelData, int maxHeart, std::optional<LevelFile> levelFile);

  int levelIndex = 0;                   // 0-based
  std::optional<LevelData> levelData;   // none when parsing failed
  std::optional<LevelFile> levelFile;   // none for a level from a picked file
  bool directAccessLevel = false;       // nothing sets it
  int maxHeart = MAX_HEART;
  std::int64_t timeStartLevel = 0;      // UTC seconds since 1970
  std::int64_t timerStartLevel = 0;     // the same; not read
  bool isViewAds = false;               // a rewarded hint was watched

  Engine::Event<int> OnHeartChanged;
  Engine::Event<int> OnMovesChanged;
  Engine::Event<int> OnArrowCountChanged;

  // The level number on screen and in analytics.
  int GetCurrentLevel() const { return levelIndex + 1; }
  int CurrentHeart() const { return _currentHeart; }
  // An equal value changes nothing; otherwise it is stored, logged and raised.
  void SetCurrentHeart(int hearts);
  int CurrentArrowCount() const { return _currentArrowCount; }
  void SetCurrentArrowCount(int pieces);
  int MovesMade() const { return _movesMade; }
  void SetMovesMade(int moves);
  // Wall-clock seconds since the start: pauses and time in the background count.
  std::int64_t GetLevelDuration() const;

 private:
  int _movesMade = 0;
  int _currentHeart = MAX_HEART;
  int _currentArrowCount = 0;
};

}  // namespace TolpaArrow
