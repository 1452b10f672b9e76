// What the reflection registry knows about one type: names, interfaces, factory and field dump.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/Reflection/ObjectView.h"

namespace Platform::Reflection {

// Name and value text of each field, in declaration order.
using FieldList = std::vector<std::pair<std::string, std::string>>;

struct TypeInfo {
  std::string fullName;   // "Quarn.IAdService"
  std::string bareName;   // "IAdService"
  std::string nameSpace;  // "Quarn"; empty for types outside any namespace
  std::string module;     // the module whose registration function listed it; empty outside any
  std::type_index type = typeid(void);
  bool isInterface = false;
  bool isAbstract = false;
  // Interfaces and bases the type implements directly; theirs are found through their own entries.
  std::vector<std::type_index> interfaces;
  // Makes a new instance; the pointer addresses the object as this type. Null when not creatable.
  std::function<std::shared_ptr<void>()> factory;
  // Dumps an object of this type (the pointer addresses it as this type). May be null.
  std::function<FieldList(const void*)> fields;
  // The object's fields as the console's dump reads them (the pointer addresses it as this type). May be null.
  std::function<ObjectView(const void*)> view;
  // Converts a pointer to this type into a pointer to one of `interfaces`; null for any other type.
  // May be null, and then the registry can test for interfaces but not convert to them.
  std::function<void*(void*, std::type_index)> upcast;

  bool IsCreatable() const { return static_cast<bool>(factory); }
};

// One module of the program, as its registration function listed it.
struct ModuleInfo {
  std::string name;
  // Why its types could not be listed (its registration function failed); empty when it ran through.
  std::string failure;
};

}  // namespace Platform::Reflection
