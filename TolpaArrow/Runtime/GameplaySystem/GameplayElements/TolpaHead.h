// TolpaHead: marks a creature's head model and names the node of the indicator line drawn ahead of it.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace TolpaArrow {

class TolpaHead : public Engine::Component {
 public:
  Engine::Ref<Engine::Node> indicatorLine;  // holds a sprite renderer in its subtree
};

}  // namespace TolpaArrow
