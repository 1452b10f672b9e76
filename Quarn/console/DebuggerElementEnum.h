// A row kind that console templates may use: a dropdown over the values of an enumeration, by name in
// declaration order (nothing in the console fills one).
#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/Reflection/EnumNames.h"

namespace Quarn {

class DebuggerElementEnum {
 public:
  // Remembers the enumeration and its values, lists their names, and selects `value` when it is among them.
  template <Platform::Reflection::NamedEnum E>
  void Init(E value) {
    _enumType = typeid(E);
    _values.clear();
    _names.clear();
    _index = -1;
    _selectedName.clear();
    for (const auto& [each, name] : Platform::Reflection::EnumNames<E>::VALUES) {
      if (each == value && _index < 0) _index = static_cast<int>(_values.size());
      _values.push_back(static_cast<long long>(each));
      _names.emplace_back(name);
    }
    if (_index >= 0) _selectedName = _names[static_cast<std::size_t>(_index)];
  }

  // The dropdown's new index: one in range shows that value's name.
  void OnValueChanged(int index) {
    _index = index;
    if (index >= 0 && index < static_cast<int>(_names.size())) _selectedName = _names[static_cast<std::size_t>(index)];
  }

  // The value at the dropdown's index; none when out of range or of another enumeration.
  template <Platform::Reflection::NamedEnum E>
  std::optional<E> GetSelectedEnum() const {
    if (_enumType != typeid(E) || _index < 0 || _index >= static_cast<int>(_values.size())) return std::nullopt;
    return static_cast<E>(_values[static_cast<std::size_t>(_index)]);
  }

  const std::vector<std::string>& Options() const { return _names; }
  const std::string& SelectedName() const { return _selectedName; }
  int Index() const { return _index; }

 private:
  std::type_index _enumType = typeid(void);
  std::vector<long long> _values;
  std::vector<std::string> _names;
  int _index = -1;
  std::string _selectedName;
};

}  // namespace Quarn
