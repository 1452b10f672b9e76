// Engine objects read as none once they are destroyed.
#pragma once

#include "Engine/Core/Object.h"

namespace Quarn {

struct ObjectExtensions {
  // The object itself while it lives; null when missing or destroyed.
  template <typename T>
  static T* OrNull(T* object) {
    return Engine::OrNull(object);
  }
};

}  // namespace Quarn
