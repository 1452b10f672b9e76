// A console row that dumps an object: a name and the object, which the console shows as a text dump.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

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
  }

  std::string Name;
  std::shared_ptr<const void> Value;  // the object as its dynamic type; none when empty
  std::type_index ValueType = typeid(void);
};

}  // namespace Quarn
