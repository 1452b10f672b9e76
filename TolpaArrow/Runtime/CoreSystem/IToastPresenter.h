// Where short on-screen messages go; the toast screen provides one, a logging one stands in until then.
#pragma once

#include <string_view>

namespace TolpaArrow {

class IToastPresenter {
 public:
  virtual ~IToastPresenter() = default;
  virtual void ShowToast(std::string_view message) = 0;
};

}  // namespace TolpaArrow
