// The console's text dialog: a title and the full text of a row, in a window of its own.
#pragma once

#include <string>
#include <utility>

namespace Quarn {

class DialogStringInfo {
 public:
  DialogStringInfo() = default;
  explicit DialogStringInfo(std::string panelName) : _panelName(std::move(panelName)) {}

  // Sets both texts and makes the dialog visible.
  void Show(std::string title, std::string message);
  void Hide();
  bool IsVisible() const;

  // True once after each Show: the window comes to the front when it is next drawn.
  bool TakeFocusRequest() { return std::exchange(_focusRequested, false); }

  const std::string& Title() const { return _title; }
  const std::string& Message() const { return _message; }

 private:
  std::string _panelName;
  std::string _title;
  std::string _message;
  bool _focusRequested = false;
};

}  // namespace Quarn
