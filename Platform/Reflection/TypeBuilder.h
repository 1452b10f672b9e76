// One readable registration line per type: Reflect<T>().Interface<IService>().Creatable().Register().
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/Reflection/ObjectViews.h"
#include "Platform/Reflection/TypeInfo.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/Reflection/TypeRegistry.h"

namespace Platform::Reflection {

// Fills a TypeInfo from T's declared name and traits; each call adds one fact, Register hands it over.
template <typename T>
class TypeBuilder {
 public:
  TypeBuilder() {
    _info.fullName = std::string(FullNameOf<T>());
    _info.bareName = std::string(BareNameOf<T>());
    _info.nameSpace = std::string(NamespaceOf<T>());
    _info.type = typeid(T);
    _info.isAbstract = std::is_abstract_v<T>;
    _info.view = [](const void* object) { return detail::RecordView<T>(*static_cast<const T*>(object)); };
  }

  // T implements (or derives from) I, directly.
  template <typename I>
  TypeBuilder& Interface() {
    static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>, "Interface<I>(): the type does not derive from I");
    const std::type_index type = typeid(I);
    for (const auto& cast : _casts) {
      if (cast.first == type) return *this;
    }
    _info.interfaces.push_back(type);
    _casts.emplace_back(type, [](void* object) -> void* { return static_cast<I*>(static_cast<T*>(object)); });
    return *this;
  }

  // Marks T itself as an interface (never created, skipped by Implementing).
  TypeBuilder& AsInterface() {
    static_assert(std::is_polymorphic_v<T>, "AsInterface(): an interface has virtual functions");
    _info.isInterface = true;
    return *this;
  }

  // Instances come from std::make_shared<T>().
  TypeBuilder& Creatable() {
    static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                  "Creatable(): the type must be concrete and default-constructible; use Factory() otherwise");
    _info.factory = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    return *this;
  }

  // Instances come from `make`, a callable answering something convertible to std::shared_ptr<T>.
  template <typename F>
  TypeBuilder& Factory(F make) {
    _info.factory = [make = std::move(make)]() -> std::shared_ptr<void> {
      std::shared_ptr<T> object = make();
      return object;
    };
    return *this;
  }

  // `describe` takes a const T& and answers its FieldList.
  template <typename F>
  TypeBuilder& Fields(F describe) {
    static_assert(std::is_invocable_r_v<FieldList, const F&, const T&>, "Fields(): expects FieldList(const T&)");
    _info.fields = [describe = std::move(describe)](const void* object) {
      return describe(*static_cast<const T*>(object));
    };
    return *this;
  }

  // Answers whether the type was added (false when it was registered before).
  bool Register() {
    _info.upcast = [casts = _casts](void* object, std::type_index target) -> void* {
      for (const auto& [type, cast] : casts) {
        if (type == target) return cast(object);
      }
      return nullptr;
    };
    return TypeRegistry::Register(std::move(_info));
  }

 private:
  using UpcastFunction = void* (*)(void*);

  TypeInfo _info;
  std::vector<std::pair<std::type_index, UpcastFunction>> _casts;
};

template <typename T>
TypeBuilder<T> Reflect() {
  return TypeBuilder<T>();
}

}  // namespace Platform::Reflection
