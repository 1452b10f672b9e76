// The SDK core's console category "AdService": drives the registered ad service by hand (show and raise
// not-ready reports for both full-screen formats, show, hide and destroy the banner), shows its answers,
// and dumps the service. Every list is built anew at each read; the buttons act only in developer mode.
#pragma once

#include <string>
#include <vector>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/console/IDebuggerCategory.h"

namespace Quarn {

class AdServiceDebugger : public IDebuggerCategory {
 public:
  static constexpr const char* CATEGORY_NAME = "AdService";
  // The placements the buttons show and report under.
  static constexpr const char* SHOW_PLACEMENT = "test";
  static constexpr const char* NOT_READY_PLACEMENT = "debugger";

  std::string Name() const override { return CATEGORY_NAME; }
  // None without an ad service; else the seven buttons.
  std::vector<DebuggerButton> Buttons() const override;
  // "AdService" = "Not Exist" without an ad service; else the three answers as "True" or "False".
  std::vector<DebuggerField> Fields() const override;
  // The registered service (none, with the lookup's own error line, when there is none).
  std::vector<DebuggerObjectField> ObjectFields() const override;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdServiceDebugger, "Quarn", "AdServiceDebugger");
