// An authoring-time marker for fields that the authoring tools fill in; carried by no field here.
#pragma once

#include <string>

namespace Corvane::Runtime::Inspector {

class AutoFillAttribute {
 public:
  explicit AutoFillAttribute(std::string path = "") : _path(std::move(path)) {}
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

}  // namespace Corvane::Runtime::Inspector
