// A setup check that any module contributes to the developer console: a name, a severity and a verdict.
#pragma once

#include <string>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/console/EValidatorLevel.h"

namespace Quarn {

class IValidator {
 public:
  virtual ~IValidator() = default;
  virtual EValidatorLevel Level() const = 0;
  virtual std::string Name() const = 0;
  virtual bool IsValid() const = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IValidator, "Quarn", "IValidator");
