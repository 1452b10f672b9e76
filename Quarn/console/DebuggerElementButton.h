// A row kind that console templates may use: a labelled button with a callback (the console's own
// drawing makes its buttons from the categories' records instead).
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Quarn {

class DebuggerElementButton {
 public:
  void Set(std::string title, std::function<void()> onClick) {
    _title = std::move(title);
    _onClick = std::move(onClick);
  }
  void OnClick() const {
    if (_onClick) _onClick();
  }
  const std::string& Title() const { return _title; }

 private:
  std::string _title;
  std::function<void()> _onClick;
};

}  // namespace Quarn
