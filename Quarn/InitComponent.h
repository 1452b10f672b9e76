// Base of components that are set up by one call with one argument after they are added.
#pragma once

#include "Engine/Core/Component.h"

namespace Quarn {

template <typename T>
class InitComponent : public Engine::Component {
 public:
  virtual void Init(T t1) = 0;
};

}  // namespace Quarn
