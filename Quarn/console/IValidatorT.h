// A validator named after the type it checks: the type's class name as written, without namespace.
#pragma once

#include <string>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/console/IValidator.h"

namespace Quarn {

template <typename T>
class IValidatorT : public virtual IValidator {
 public:
  std::string Name() const override { return std::string(Platform::Reflection::BareNameOf<T>()); }
};

}  // namespace Quarn
