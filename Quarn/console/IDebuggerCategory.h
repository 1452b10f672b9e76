// A category of the developer console that any module contributes: a title, buttons, value rows and
// object dumps, built afresh at each read.
#pragma once

#include <string>
#include <vector>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/console/DebuggerButton.h"
#include "Quarn/console/DebuggerField.h"
#include "Quarn/console/DebuggerObjectField.h"

namespace Quarn {

class IDebuggerCategory {
 public:
  virtual ~IDebuggerCategory() = default;
  virtual std::string Name() const = 0;
  virtual std::vector<DebuggerButton> Buttons() const = 0;
  virtual std::vector<DebuggerField> Fields() const = 0;
  virtual std::vector<DebuggerObjectField> ObjectFields() const = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IDebuggerCategory, "Quarn", "IDebuggerCategory");
