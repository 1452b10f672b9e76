// Compile-time reflected names of types ("Quarn.IAdService"), declared once per type with TOLPA_TYPE_NAME.
#pragma once

#include <string_view>
#include <type_traits>

namespace Platform::Reflection {

namespace detail {
template <typename>
inline constexpr bool UNDECLARED_TYPE_NAME = false;
}  // namespace detail

// Only types declared with TOLPA_TYPE_NAME have names; any other use stops the build here.
template <typename T>
struct TypeName {
  static_assert(detail::UNDECLARED_TYPE_NAME<T>,
                "This type has no reflected name: declare one with TOLPA_TYPE_NAME(Type, \"Namespace\", \"Name\") "
                "at global scope next to the type");
};

template <typename T>
constexpr std::string_view FullNameOf() {
  return TypeName<std::remove_cv_t<T>>::FULL;
}

template <typename T>
constexpr std::string_view BareNameOf() {
  return TypeName<std::remove_cv_t<T>>::BARE;
}

template <typename T>
constexpr std::string_view NamespaceOf() {
  return TypeName<std::remove_cv_t<T>>::NAMESPACE;
}

}  // namespace Platform::Reflection

// Declares the reflected name of TYPE. Use at global scope; NAMESPACE_TEXT and BARE_TEXT must be string
// literals ("Quarn.GameServer", "SecurePrefs"). An empty namespace makes the full name the bare name.
#define TOLPA_TYPE_NAME(TYPE, NAMESPACE_TEXT, BARE_TEXT)                                        \
  template <>                                                                                   \
  struct Platform::Reflection::TypeName<TYPE> {                                                 \
    static constexpr std::string_view NAMESPACE = NAMESPACE_TEXT;                               \
    static constexpr std::string_view BARE = BARE_TEXT;                                         \
    static constexpr std::string_view FULL =                                                    \
        NAMESPACE.empty() ? BARE : std::string_view(NAMESPACE_TEXT "." BARE_TEXT);              \
  }
