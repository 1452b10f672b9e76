// TutConfig: one tutorial of the level tutorials: the level it belongs to, its element and the
// preference key that remembers it was shown.
#pragma once

#include <string>

#include "Engine/Core/Ref.h"

namespace Engine {
class Node;
}

namespace TolpaArrow {

struct TutConfig {
  int levelIndex = 0;  // 0-based
  Engine::Ref<Engine::Node> tutorialObject;
  std::string tutorialKey;
};

}  // namespace TolpaArrow
