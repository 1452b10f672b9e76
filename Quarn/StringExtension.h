// Case conversions of identifiers: snake case for analytics values, spaced words for titles.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Reflection/EnumNames.h"

namespace Quarn {

// Case mapping never depends on the system locale; letters outside ASCII follow Unicode's simple mapping.
struct StringExtension {
  // "_" before every ASCII capital except a first character, then all lower case: ABTest -> a_b_test.
  static std::string PascalCaseToSnakeCase(std::string_view input);
  // The value's enumerator name through PascalCaseToSnakeCase (a value without a name gives its number).
  template <Platform::Reflection::NamedEnum E>
  static std::string EnumToSnakeCase(E value) {
    return PascalCaseToSnakeCase(Platform::Reflection::EnumText(value));
  }
  // As PascalCaseToSnakeCase, but an upper-case letter of any script after the first character gets "_".
  static std::string PascalCaseToSnakeCaseOptimized(std::string_view input);
  // A space before every upper-case letter after the first character, then the first one upper-cased:
  // adMediationDebugger -> Ad Mediation Debugger, PlayerHUD -> Player H U D.
  static std::string CamelCaseToWords(std::string_view input);
  // True for empty text and for text of white space only: ASCII's and the rest of Unicode's White_Space.
  static bool IsWhiteSpace(std::string_view input);
};

}  // namespace Quarn
