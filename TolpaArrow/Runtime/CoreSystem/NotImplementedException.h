// The failure of an operation that this build does not provide (a misuse of the configuration).
#pragma once

#include <stdexcept>
#include <string>

namespace TolpaArrow {

class NotImplementedException : public std::logic_error {
 public:
  explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace TolpaArrow
