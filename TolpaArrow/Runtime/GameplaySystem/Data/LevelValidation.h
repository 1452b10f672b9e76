// What the reader found wrong with a level: an error makes it "not a level"; warnings only inform.
#pragma once

#include <string>
#include <vector>

namespace TolpaArrow {

struct LevelValidation {
  std::string error;  // empty when the record is a level
  std::vector<std::string> warnings;

  bool IsLevel() const { return error.empty(); }
};

}  // namespace TolpaArrow
