// One validator row of the console: the validator's name and a coloured "Valid" or "Invalid".
#pragma once

#include <string>

#include "Engine/Render/Color.h"
#include "Quarn/console/IValidator.h"

namespace Quarn {

class ValidatorElement {
 public:
  static constexpr Engine::Color ValidColor{0, 1, 0, 1};
  static constexpr Engine::Color InvalidColor{1, 0, 0, 1};
  static constexpr Engine::Color WarningColor{1, 0.92156863f, 0.015686275f, 1};
  static constexpr Engine::Color NoneColor{1, 1, 1, 1};

  // Reads the validator's name and verdict now; none is ignored. A check that throws shows "Invalid" in
  // red and the failure goes on to the caller.
  void Set(const IValidator* validator);

  const std::string& Name() const { return _name; }
  const std::string& Status() const { return _status; }
  const Engine::Color& StatusColor() const { return _statusColor; }

  // "Valid" in green; otherwise "Invalid" in the colour of the level (white, yellow, else red).
  static Engine::Color ColorFor(bool valid, EValidatorLevel level);

 private:
  std::string _name;
  std::string _status;
  Engine::Color _statusColor = NoneColor;
};

}  // namespace Quarn
