// The attempt's readable event lines.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayEventLog.h"

#include <cstdio>

#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"

namespace TolpaArrow {

// Turns the manager's events into text lines. Start subscribes to load, loss and completion, and
// each load calls WatchAttempt, which subscribes to the new attempt's own record. Line builds the
// text, Forced may add to the two result lines, and Write hands them to output or prints them.
// _lastHearts carries the heart count from one change to the next, so a fall can be told from a
// rise.
std::string GameplayEventLog::Line(const std::string& name, std::initializer_list<std::pair<const char*, long long>> values) {
  std::string line = "event: " + name;
  for (const auto& [key, value] : values) line += " " + std::string(key) + "=" + std::to_string(value);
  return line;
}

void GameplayEventLog::Write(const std::string& line) const {
  if (output) {
    output(line);
    return;
  }
  std::printf("%s\n", line.c_str());
  // Flushed per line, so a program reading through a pipe sees each event as it happens.
  std::fflush(stdout);
}

std::string GameplayEventLog::Forced(std::string line) const {
  if (gameplayManager && gameplayManager->IsResultForced()) line += " forced=1";
  return line;
}

void GameplayEventLog::Start() {
  GameplayManager* manager = gameplayManager.Get();
  if (!manager) return;
  _loaded = manager->OnLevelLoaded.Connect([this] { WatchAttempt(); });
  _over = manager->OnGameOver.Connect([this] {
    if (const LevelRuntimeData* attempt = gameplayManager ? gameplayManager->GetLevelRuntimeData() : nullptr) {
      Write(Forced(Line("level_fail", {{"level", attempt->GetCurrentLevel()}})));
    }
  });
  _completed = manager->OnGameCompleted.Connect([this] {
    if (const LevelRuntimeData* attempt = gameplayManager ? gameplayManager->GetLevelRuntimeData() : nullptr) {
      Write(Forced(Line("level_complete", {{"level", attempt->GetCurrentLevel()}, {"seconds", attempt->GetLevelDuration()}})));
    }
  });
  // An attempt that began before this log started.
  if (manager->GetLevelRuntimeData()) WatchAttempt();
}

// Runs once per load; the assignments below replace the links to the previous attempt's record.
void GameplayEventLog::WatchAttempt() {
  LevelRuntimeData* attempt = gameplayManager ? gameplayManager->GetLevelRuntimeData() : nullptr;
  if (!attempt) return;
  const int level = attempt->GetCurrentLevel();
  Write(Line("level_start", {{"level", level}, {"pieces", attempt->CurrentArrowCount()}}));
  // Taken before the link is made, so the first change is compared with this attempt's hearts, not
  // the last one's.
  _lastHearts = attempt->CurrentHeart();
  _pieces = attempt->OnArrowCountChanged.Connect([this, level](int left) { Write(Line("piece_sent", {{"level", level}, {"left", left}})); });
  // A crash that costs a heart lowers them; a revive raises them and is no crash.
  _hearts = attempt->OnHeartChanged.Connect([this, level](int hearts) {
    if (hearts < _lastHearts) Write(Line("piece_crash", {{"level", level}, {"hearts", hearts}}));
    // Stored on a rise too: after 0 goes back to 3, a drop to 2 still counts as a crash.
    _lastHearts = hearts;
  });
}

}  // namespace TolpaArrow
