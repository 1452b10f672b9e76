// Base of the modules' console categories: T is the deriving class, whose name split into words is the title.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/StringExtension.h"
#include "Quarn/console/IDebuggerCategory.h"

namespace Quarn {

// A category overrides the getters to build its rows at every read; the stored rows start empty.
// The base itself is abstract (its destructor), so discovery never lists it.
template <typename T>
class DebuggerCategoryT : public IDebuggerCategory {
 public:
  ~DebuggerCategoryT() override = 0;

  // AttributionDebugger -> "Attribution Debugger".
  std::string Name() const final { return StringExtension::CamelCaseToWords(Platform::Reflection::BareNameOf<T>()); }
  std::vector<DebuggerButton> Buttons() const override { return _buttons; }
  std::vector<DebuggerField> Fields() const override { return _fields; }
  std::vector<DebuggerObjectField> ObjectFields() const override { return _objectFields; }
  virtual void SetObjectFields(std::vector<DebuggerObjectField> objectFields) { _objectFields = std::move(objectFields); }

 protected:
  DebuggerCategoryT() = default;

  std::vector<DebuggerButton> _buttons;
  std::vector<DebuggerField> _fields;
  std::vector<DebuggerObjectField> _objectFields;
};

template <typename T>
DebuggerCategoryT<T>::~DebuggerCategoryT() {}

}  // namespace Quarn
