// A validator of a service: valid as soon as the global locator resolves the service interface T.
#pragma once

#include "Quarn/ServiceLocator/ServiceLocator.h"
#include "Quarn/console/IValidatorT.h"

namespace Quarn {

// A service's validator only states its Level.
template <typename T>
class IValidatorService : public IValidatorT<T> {
 public:
  bool IsValid() const override {
    T* service = nullptr;
    return ServiceLocator::Global().TryGet(service);
  }
};

}  // namespace Quarn
