// IFilePicker: an in-game file dialog that answers once, on the frame thread, with the chosen path
// or none when cancelled.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/FilePicker/FilePickerRequest.h"

namespace Platform {

class IFilePicker {
 public:
  using Callback = std::function<void(std::optional<std::filesystem::path>)>;

  virtual ~IFilePicker() = default;

  // Opens a dialog. One dialog at a time: asking while one is open is refused with a warning, and
  // that request's callback answers none at once.
  virtual void Show(FilePickerRequest request, Callback callback) = 0;
  virtual bool IsOpen() const = 0;
  // Closes the open dialog as cancelled.
  virtual void Cancel() = 0;

  // A dialog for one existing file of the given extensions (besides "All files").
  void ShowOpen(std::string title, std::filesystem::path folder, std::vector<std::string> extensions, Callback callback);
  // A dialog for a file name to write; the extension is added to a name that has none.
  void ShowSave(std::string title, std::filesystem::path folder, std::string defaultName, std::string defaultExtension,
                Callback callback);
};

}  // namespace Platform
