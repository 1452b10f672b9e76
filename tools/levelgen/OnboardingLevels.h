// The ten onboarding levels: drawn by hand where they teach one idea, then small generated boards.
#pragma once

#include <string>
#include <vector>

#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"

namespace LevelGen {

struct NamedLevel {
  std::string name;  // resource name, <name>__<W>x<H>___<tag>
  TolpaArrow::LevelData level;
};

std::vector<NamedLevel> OnboardingLevels();

}  // namespace LevelGen
