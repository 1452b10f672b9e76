// SdkDebugger: the public entry points of the SDK's console (developer mode only).
#pragma once

#include <string>

namespace Quarn {

struct SdkDebugger {
  static void Show();
  static void ShowStringInfo(const std::string& title, const std::string& content);
};

}  // namespace Quarn
