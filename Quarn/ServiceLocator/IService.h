// The polymorphic root of every object the service locator holds.
#pragma once

#include "Platform/Reflection/TypeName.h"

namespace Quarn {

// Service interfaces derive from it virtually (through IGlobalService<T>), so an object that implements
// several of them has one root, and the locator can hand out each interface by a checked cast.
class IService {
 public:
  virtual ~IService() = default;

 protected:
  IService() = default;
  IService(const IService&) = default;
  IService& operator=(const IService&) = default;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IService, "Quarn", "IService");
