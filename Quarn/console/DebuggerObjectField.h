// A console row that dumps an object: a name and the object, which the console shows as a text dump.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "Platform/Reflection/ObjectViews.h"

namespace Quarn {

struct DebuggerObjectField {
  DebuggerObjectField() = default;
  // Kept with the object's dynamic type, so the dump can find that type's reflected fields.
  template <typename T>
  DebuggerObjectField(std::string name, std::shared_ptr<T> value) : Name(std::move(name)) {
    if (!value) return;
    ValueType = typeid(*value);
    if constexpr (std::is_polymorphic_v<T>) {
      Value = std::shared_ptr<const void>(value, dynamic_cast<const void*>(value.get()));
    } else {
      Value = std::shared_ptr<const void>(value, static_cast<const void*>(value.get()));
    }
    _view = [value] { return Platform::Reflection::View(*value); };
  }
  // A borrowed object, for one that lives elsewhere (a service, an asset): the console dumps a category's
  // rows as it reads them, so the object needs to outlive only that read.
  template <typename T>
  DebuggerObjectField(std::string name, T* value)
      : DebuggerObjectField(std::move(name), std::shared_ptr<T>(std::shared_ptr<T>(), value)) {}

  // The object as the dump reads it; a null view when there is no object.
  Platform::Reflection::ObjectView View() const { return _view ? _view() : Platform::Reflection::ObjectView(); }

  std::string Name;
  std::shared_ptr<const void> Value;  // the object as its dynamic type; none when empty
  std::type_index ValueType = typeid(void);

 private:
  std::function<Platform::Reflection::ObjectView()> _view;
};

}  // namespace Quarn
