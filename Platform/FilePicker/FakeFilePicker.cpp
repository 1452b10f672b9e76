// The scripted file dialog.
#include "Platform/FilePicker/FakeFilePicker.h"

#include "Platform/Log.h"

namespace Platform {

// Plays the part of a file dialog from a queue of answers. Show records the request and keeps the
// callback; Answer takes the next scripted answer and AnswerWith closes the dialog by running that
// callback. One dialog can be open at a time.
void FakeFilePicker::ScriptAnswer(std::optional<std::filesystem::path> answer) { _script.push_back(std::move(answer)); }

void FakeFilePicker::Show(FilePickerRequest request, Callback callback) {
  _requests.push_back(std::move(request));
  if (_open) {
    Log::Warning("A file dialog is already open; the new one is refused");
    if (callback) callback(std::nullopt);
    return;
  }
  // Marked open before Answer runs, since Answer does nothing without an open dialog.
  _open = true;
  _pending = std::move(callback);
  if (answerAtOnce) Answer();
}

bool FakeFilePicker::Answer() {
  if (!_open) return false;
  std::optional<std::filesystem::path> answer;
  if (!_script.empty()) {
    answer = std::move(_script.front());
    _script.pop_front();
  }
  return AnswerWith(std::move(answer));
}

bool FakeFilePicker::AnswerWith(std::optional<std::filesystem::path> answer) {
  if (!_open) return false;
  // Closed before the callback runs, so that it may open the next dialog.
  _open = false;
  // Taken out first, so a callback that calls Show again can store its own in _pending.
  Callback callback = std::move(_pending);
  _pending = nullptr;
  if (callback) callback(std::move(answer));
  return true;
}

}  // namespace Platform
