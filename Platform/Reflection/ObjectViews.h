// View<T>(value): the ObjectView of any value: numbers, booleans, characters, enumerations and texts are
// simple; optionals and pointers show what they hold; maps are dictionaries and other ranges sequences;
// a record with a JSON field list (Json::Schema) is an object whose fields are that list's fields; a
// polymorphic object shows its dynamic type's fields when the registry has them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Platform/Format.h"
#include "Platform/Json/Json.h"
#include "Platform/Reflection/EnumNames.h"
#include "Platform/Reflection/ObjectView.h"
#include "Platform/Reflection/TypeRegistry.h"

namespace Platform::Reflection {

// Turns a C++ value into an ObjectView, choosing one branch at compile time from the type's
// traits. View is the entry: leaf types go to SimpleView, optionals and pointers are opened and
// viewed again, and containers and records get closures that call View on their parts when a dump
// asks. Those closures keep the address of the value and not a copy, so the viewed object must
// outlive the view and stay in place. This declaration comes before the helpers because RecordView
// calls View and View calls RecordView.
template <typename T>
ObjectView View(const T& value);

namespace detail {

// The compiler's spelling of T: "TolpaArrow::LifeInfo".
template <typename T>
constexpr std::string_view CompilerTypeName() {
  // GCC spells this `[with T = int; ...]` and Clang `[T = int]`, so the name starts after `T = `
  // and ends at the first `;` or `]` outside nested brackets.
  std::string_view text = __PRETTY_FUNCTION__;
  const std::size_t start = text.find("T = ");
  if (start == std::string_view::npos) return "?";
  text.remove_prefix(start + 4);
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<' || c == '(' || c == '[') ++depth;
    if (c == '>' || c == ')') --depth;
    // Tested before a `]` lowers the depth. In `int [3]]` the first `]` is met at depth 1 and only
    // closes the array; the second is met at depth 0 and ends the name.
    if (depth == 0 && (c == ';' || c == ']')) return text.substr(0, i);
    if (c == ']') --depth;
  }
  return text;
}

// The last name of a qualified spelling, template arguments kept: "Quarn::Box<int>" -> "Box<int>".
std::string LastSegment(std::string_view qualified);

template <typename T>
struct IsOptional : std::false_type {};
template <typename M>
struct IsOptional<std::optional<M>> : std::true_type {};

template <typename T>
struct IsOwningPointer : std::false_type {};
template <typename M>
struct IsOwningPointer<std::shared_ptr<M>> : std::true_type {};
template <typename M, typename D>
struct IsOwningPointer<std::unique_ptr<M, D>> : std::true_type {};

// Kept apart from the owning pointers because a weak pointer must be locked before it can be read.
template <typename T>
struct IsWeakPointer : std::false_type {};
template <typename M>
struct IsWeakPointer<std::weak_ptr<M>> : std::true_type {};

// The character pointers belong here so that View takes them as text before its pointer branch
// would dereference them to a single character.
template <typename T>
concept TextLike = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                   std::is_same_v<T, const char*> || std::is_same_v<T, char*>;

// Asks for member begin and end, so built-in arrays do not match.
template <typename T>
concept Range = requires(const T& range) {
  range.begin();
  range.end();
};

// Both member types are needed: a std::set has a key_type but no mapped_type and stays a sequence.
template <typename T>
concept MapLike = Range<T> && requires {
  typename T::key_type;
  typename T::mapped_type;
};

// Decided by the spelled namespace, so this header needs no engine type declared. View tests it
// before ranges and records, which makes such a type a leaf.
template <typename T>
concept EngineType = std::is_class_v<T> && (CompilerTypeName<T>().starts_with("Engine::") ||
                                            CompilerTypeName<T>().starts_with("glm::"));

template <typename T>
std::string SimpleTypeNameOf() {
  // bool and char come first because both also satisfy is_integral.
  if constexpr (std::is_same_v<T, bool>) {
    return "Boolean";
  } else if constexpr (std::is_same_v<T, char>) {
    return "Char";
  } else if constexpr (std::is_integral_v<T>) {
    constexpr int bits = static_cast<int>(sizeof(T) * 8);
    // The 8-bit names reverse the prefix rule: uint16_t gives `UInt16` and int16_t `Int16`, but
    // uint8_t gives `Byte` and int8_t `SByte`.
    const std::string base = bits == 8 ? "Byte" : "Int" + std::to_string(bits);
    if constexpr (std::is_signed_v<T>) return bits == 8 ? "SByte" : base;
    return bits == 8 ? base : "U" + base;
  } else if constexpr (std::is_same_v<T, float>) {
    return "Single";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "Double";
  } else if constexpr (TextLike<T>) {
    return "String";
  } else {
    return LastSegment(CompilerTypeName<T>());
  }
}

template <typename T>
ObjectView SimpleView(const T& value) {
  const std::string name = SimpleTypeNameOf<T>();
  if constexpr (std::is_same_v<T, bool>) {
    return ObjectView::Simple(name, value ? "True" : "False");
  } else if constexpr (std::is_same_v<T, char>) {
    return ObjectView::Simple(name, std::string(1, value));
  } else if constexpr (std::is_integral_v<T>) {
    return ObjectView::Simple(name, std::to_string(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return ObjectView::Simple(name, ToText(static_cast<double>(value)));
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      return ObjectView::Simple(name, EnumText(value));
    } else {
      // An enumeration without declared names shows its number.
      return ObjectView::Simple(name, std::to_string(static_cast<long long>(value)));
    }
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    // A null pointer gives the default view, whose kind is Null; building a std::string from it
    // would be undefined behaviour.
    return value ? ObjectView::Simple(name, value, true) : ObjectView();
  } else if constexpr (TextLike<T>) {
    return ObjectView::Simple(name, std::string(value), true);
  } else {
    return ObjectView::Simple(name, name);  // the engine's own types have no fields to show
  }
}

template <typename T>
ObjectView RecordView(const T& object) {
  ObjectView view;
  view.kind = ObjectView::Kind::Object;
  view.typeName = SimpleTypeNameOf<T>();
  view.identity = static_cast<const void*>(&object);
  // Without a schema `fields` stays null, so a reader must test it before calling.
  if constexpr (Json::Described<T>) {
    view.fields = [target = &object] {
      std::vector<FieldView> fields;
      // Unpacks the schema's tuple and runs the inner lambda once per entry; the comma fold keeps
      // the fields in schema order.
      std::apply(
          [&](const auto&... member) {
            (
                [&] {
                  // Schema entries that have no `member` are passed over, at compile time.
                  if constexpr (requires { member.member; }) {
                    fields.push_back({std::string(member.name), [target, pointer = member.member] {
                                        return View(target->*pointer);
                                      }});
                  }
                }(),
                ...);
          },
          Json::Schema<T>::members);
      return fields;
    };
  }
  return view;
}

}  // namespace detail

// The name dumps give the type: "Int32", "String", "Boolean", or the class name without its namespace.
template <typename T>
std::string SimpleTypeName() {
  return detail::SimpleTypeNameOf<std::remove_cv_t<T>>();
}

template <typename T>
ObjectView View(const T& value) {
  using U = std::remove_cv_t<T>;
  // The order of the branches matters: std::string also has begin and end, so text must be caught
  // before ranges, and maps must be caught before other ranges for the same reason.
  if constexpr (std::is_arithmetic_v<U> || std::is_enum_v<U> || detail::TextLike<U> || detail::EngineType<U>) {
    return detail::SimpleView<U>(value);
  } else if constexpr (std::is_same_v<U, Json::Value>) {
    return ObjectView::Simple("JToken", Json::Dump(value));
  } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
    return ObjectView();
  } else if constexpr (detail::IsOptional<U>::value) {
    // The wrapper leaves no trace: an optional<int> holding 5 gives the same view as the int 5,
    // and an empty one gives a Null view.
    return value ? View(*value) : ObjectView();
  } else if constexpr (detail::IsOwningPointer<U>::value || std::is_pointer_v<U>) {
    return value ? View(*value) : ObjectView();
  } else if constexpr (detail::IsWeakPointer<U>::value) {
    // The lock lasts only while the view is made. Its closures keep just an address, so another
    // owner must keep the target alive while they are read.
    const auto held = value.lock();
    return held ? View(*held) : ObjectView();
  } else if constexpr (detail::MapLike<U>) {
    ObjectView view;
    view.kind = ObjectView::Kind::Dictionary;
    view.typeName = SimpleTypeName<U>();
    view.entries = [map = &value] {
      std::vector<std::pair<ObjectView, ObjectView>> entries;
      // Bound by reference, so the views of keys and items point into the map itself and not at
      // loop copies.
      for (const auto& [key, item] : *map) entries.emplace_back(View(key), View(item));
      return entries;
    };
    return view;
  } else if constexpr (detail::Range<U>) {
    ObjectView view;
    view.kind = ObjectView::Kind::Sequence;
    view.typeName = SimpleTypeName<U>();
    view.items = [range = &value] {
      std::vector<ObjectView> items;
      for (const auto& item : *range) {
        using Item = std::remove_cvref_t<decltype(item)>;
        // Where iteration yields a proxy class, converting to value_type shows the real element.
        // For a bool the temporary may vanish at once, because a simple view holds its own text.
        if constexpr (std::is_class_v<Item> && !std::is_same_v<Item, typename U::value_type>) {
          items.push_back(View(static_cast<typename U::value_type>(item)));  // a proxy (std::vector<bool>)
        } else {
          items.push_back(View(item));
        }
      }
      return items;
    };
    return view;
  } else {
    if constexpr (std::is_polymorphic_v<U>) {
      // The object's own type, when the registry can show it.
      if (typeid(value) != typeid(U)) {
        const TypeInfo* info = TypeRegistry::Find(typeid(value));
        // The registered view casts this void pointer straight to the dynamic type, so it needs
        // the address of the whole object; a base at a non-zero offset has a different one.
        if (info && info->view) return info->view(dynamic_cast<const void*>(&value));
      }
    }
    return detail::RecordView<U>(value);
  }
}

}  // namespace Platform::Reflection
