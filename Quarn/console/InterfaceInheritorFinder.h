// InterfaceInheritorFinder: finds every concrete type of the program that implements an interface, module by
// module in load order and in each module in the order its registration function lists them, and creates a
// fresh instance of each that can be made without arguments. The type lists are cached for the run; the
// instances never are.
#pragma once

#include <exception>
#include <memory>
#include <typeindex>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Platform/Reflection/TypeRegistry.h"

namespace Quarn {

class InterfaceInheritorFinder {
 public:
  using TypeInfo = Platform::Reflection::TypeInfo;

  // A new list of the implementing types of T (from the cache once T was searched for).
  template <typename T>
  static std::vector<const TypeInfo*> FindAllInheritorsOf() {
    return FindAllInheritorsOf(typeid(T));
  }
  static std::vector<const TypeInfo*> FindAllInheritorsOf(std::type_index interfaceType);

  // One new instance of every implementing type of T that can be created, in the order found.
  template <typename T>
  static std::vector<std::shared_ptr<T>> CreateInstancesOfAllInheritors() {
    std::vector<std::shared_ptr<T>> instances;
    for (const TypeInfo* type : FindAllInheritorsOf<T>()) {
      if (auto instance = CreateInstance<T>(*type)) instances.push_back(std::move(instance));
    }
    return instances;
  }

  // A new instance of the type as T; none, quietly, for a type without a constructor taking no arguments,
  // and none with a warning when its constructor fails.
  template <typename T>
  static std::shared_ptr<T> CreateInstance(const TypeInfo& type) {
    if (!type.IsCreatable()) return nullptr;
    try {
      return Platform::Reflection::TypeRegistry::Create<T>(type);
    } catch (const std::exception& e) {
      WarnNotCreated(type, e.what());
    } catch (...) {
      WarnNotCreated(type, "unknown error");
    }
    return nullptr;
  }

  // Appends the module's implementing types; a module whose types could not be listed adds none, with a warning.
  static void ProcessAssembly(const Platform::Reflection::ModuleInfo& module, std::type_index interfaceType,
                              std::vector<const TypeInfo*>& list);
  // The type can be used as the interface, is not the interface itself, and is neither abstract nor an interface.
  static bool IsValidInheritor(const TypeInfo& type, std::type_index interfaceType);
  // Empties the cache (nothing calls it); the next search scans the modules again.
  static void ClearCache();

 private:
  static void WarnNotCreated(const TypeInfo& type, const char* message);
};

}  // namespace Quarn
