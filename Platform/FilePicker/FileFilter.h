// FileFilter: one named choice of the file picker's type list ("JSON" for ".json").
#pragma once

#include <string>
#include <vector>

namespace Platform {

struct FileFilter {
  std::string name;
  // With the leading dot (".json"), matched without regard to case; empty lists every file.
  std::vector<std::string> extensions;
};

}  // namespace Platform
