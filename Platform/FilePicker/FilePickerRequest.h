// FilePickerRequest: what one file dialog asks for: open or save, title, start folder, filters.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/FilePicker/FileFilter.h"

namespace Platform {

enum class EFilePickerMode { Open, Save };

struct FilePickerRequest {
  EFilePickerMode mode = EFilePickerMode::Open;
  std::string title;
  // The confirm button's text; empty reads "Open" or "Save".
  std::string confirmText;
  // Empty: the folder the picker showed last, else the working folder.
  std::filesystem::path folder;
  // Save: the name offered at first.
  std::string defaultName;
  // An "All files" filter is always offered after these.
  std::vector<FileFilter> filters;
  // Index into `filters`; filters.size() (or anything past it) picks "All files".
  std::size_t defaultFilter = 0;
  // Never listed, whatever the filter (".meta").
  std::vector<std::string> excludedExtensions;
  // Save: added to a chosen name that has no extension (".json").
  std::string defaultExtension;
};

}  // namespace Platform
