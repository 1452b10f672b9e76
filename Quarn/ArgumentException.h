// The misuse failure of SDK calls given a bad argument: a message and the name of the argument.
#pragma once

#include <stdexcept>
#include <string>

namespace Quarn {

class ArgumentException : public std::invalid_argument {
 public:
  explicit ArgumentException(const std::string& message, std::string paramName = {})
      : std::invalid_argument(message), _paramName(std::move(paramName)) {}
  // Empty when the failure names no argument.
  const std::string& ParamName() const { return _paramName; }

 private:
  std::string _paramName;
};

}  // namespace Quarn
