// FilePicker: the program's file dialog. Until one is installed (the developer overlay installs
// its own), every dialog is cancelled at once with a warning: players have no file dialog.
#pragma once

#include <memory>

#include "Platform/FilePicker/FakeFilePicker.h"
#include "Platform/FilePicker/IFilePicker.h"

namespace Platform {

class FilePicker {
 public:
  static IFilePicker& Current();
  // Null goes back to the dialog that cancels.
  static void Set(std::unique_ptr<IFilePicker> picker);
  static FakeFilePicker& UseFake();
};

}  // namespace Platform
