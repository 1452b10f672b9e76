// The base of every SDK service interface: static access to that interface's service in the global locator.
#pragma once

#include <string>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Debugger.h"
#include "Quarn/ServiceLocator/IService.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"

namespace Quarn {

// An interface derives from it with itself as T: class IAdService : public IGlobalService<IAdService>.
template <typename T>
class IGlobalService : public virtual IService {
 public:
  // The registered service; none (with the error line "<T> is null!") when there is none.
  static T* Global() {
    T* service = nullptr;
    if (ServiceLocator::Global().TryGet(service)) return service;
    Debugger::LogError(std::string(Platform::Reflection::BareNameOf<T>()) + " is null!");
    return nullptr;
  }
  static bool Exist() {
    T* service = nullptr;
    return ServiceLocator::Global().TryGet(service);
  }
  static void Register(T* service) { ServiceLocator::Global().Register<T>(service); }

 protected:
  IGlobalService() = default;
};

}  // namespace Quarn
