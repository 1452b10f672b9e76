// GameplayEventLog: one line a person can read for each moment of an attempt, "event: <name> key=value ...",
// on standard output: level_start, piece_sent, piece_crash (a heart lost), level_complete, level_fail.
// Level numbers count from 1, as players see them; a result the debug options forced ends in " forced=1".
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace TolpaArrow {

class GameplayManager;

class GameplayEventLog : public Engine::Component {
 public:
  Engine::Ref<GameplayManager> gameplayManager;
  // Where the lines go; standard output unless a test or tool sets another.
  std::function<void(const std::string&)> output;

  // "event: <name> k1=v1 k2=v2".
  static std::string Line(const std::string& name, std::initializer_list<std::pair<const char*, long long>> values);

 protected:
  void Start() override;

 private:
  void Write(const std::string& line) const;
  std::string Forced(std::string line) const;
  void WatchAttempt();

  Engine::ScopedConnection _loaded;
  Engine::ScopedConnection _over;
  Engine::ScopedConnection _completed;
  Engine::ScopedConnection _pieces;
  Engine::ScopedConnection _hearts;
  int _lastHearts = 0;
};

}  // namespace TolpaArrow
