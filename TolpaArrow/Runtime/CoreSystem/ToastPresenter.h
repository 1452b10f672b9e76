// The run's toast output: the presenter installed by the screens, else one that writes the message to the log.
#pragma once

#include <memory>
#include <string_view>

#include "TolpaArrow/Runtime/CoreSystem/IToastPresenter.h"

namespace TolpaArrow {

class ToastPresenter {
 public:
  // Null puts the logging presenter back; the static-state reset does too.
  static void Set(std::unique_ptr<IToastPresenter> presenter);
  static void Show(std::string_view message);
};

}  // namespace TolpaArrow
