// The explicit registry of reflected types, filled by each module's registration function at start-up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Platform/Reflection/TypeInfo.h"

namespace Platform::Reflection {

// Entries live until the static-state reset; pointers answered by lookups stay valid until then.
class TypeRegistry {
 public:
  // Runs one module's registration function: the types it registers belong to `name`, and modules are
  // kept in the order they were first registered (the program's load order). A function that throws is
  // logged and the module is marked as failed with the reason; what it registered before stays.
  // A module registered again keeps its place and gains what the second run adds.
  static void RegisterModule(const std::string& name, const std::function<void()>& registerTypes);
  // In load order.
  static std::vector<ModuleInfo> Modules();
  // The module's types in registration order.
  static std::vector<const TypeInfo*> TypesOf(std::string_view module);

  // Adds the type. A type registered again, or another type under a taken full name, is ignored
  // (the second with an error line); answers whether the entry was added.
  static bool Register(TypeInfo info);

  static const TypeInfo* Find(std::type_index type);
  template <typename T>
  static const TypeInfo* Find() {
    return Find(typeid(T));
  }
  static const TypeInfo* FindByFullName(std::string_view fullName);
  // Bare names may repeat across namespaces; answers the first registered.
  static const TypeInfo* FindByBareName(std::string_view bareName);
  // In registration order.
  static std::vector<const TypeInfo*> All();
  // Creatable-in-principle types (neither interfaces nor abstract) that implement `type`, in registration order.
  static std::vector<const TypeInfo*> Implementing(std::type_index type);

  // True when `type` is `target` or implements it through the registered interface lists, at any depth.
  static bool Implements(std::type_index type, std::type_index target);
  // True when the object's dynamic type is `target` or implements it, as the registry knows it.
  template <typename T>
  static bool IsInstanceOf(const T& object, std::type_index target) {
    return Implements(typeid(object), target);
  }

  // Converts `object`, which addresses an object as `objectType`, into a pointer to `target`, following
  // the registered interface lists. Null when the type does not implement `target`.
  static void* Cast(void* object, std::type_index objectType, std::type_index target);
  template <typename Target, typename T>
  static Target* Cast(T* object) {
    if (!object) return nullptr;
    return static_cast<Target*>(Cast(MostDerived(object), typeid(*object), typeid(Target)));
  }

  // A new instance of the registered type as `Target`; null when the type is not creatable or is not a `Target`.
  template <typename Target>
  static std::shared_ptr<Target> Create(const TypeInfo& info) {
    if (!info.factory) return nullptr;
    std::shared_ptr<void> object = info.factory();
    void* target = Cast(object.get(), info.type, typeid(Target));
    if (!target) return nullptr;
    return std::shared_ptr<Target>(std::move(object), static_cast<Target*>(target));
  }

  // The field dump of an object by its dynamic type; empty when the type is unknown or has no field list.
  template <typename T>
  static FieldList Fields(const T& object) {
    const TypeInfo* info = Find(typeid(object));
    if (!info || !info->fields) return {};
    return info->fields(MostDerived(&object));
  }

  static void Reset();

 private:
  // A polymorphic object's address as its dynamic type, which is how entries expect to be given objects.
  template <typename T>
  static auto MostDerived(T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<std::conditional_t<std::is_const_v<T>, const void*, void*>>(object);
    } else {
      return static_cast<std::conditional_t<std::is_const_v<T>, const void*, void*>>(object);
    }
  }
};

}  // namespace Platform::Reflection
