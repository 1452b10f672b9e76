// FakeFilePicker: the file dialog of tests: it records every request and closes with scripted answers.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "Platform/FilePicker/IFilePicker.h"

namespace Platform {

class FakeFilePicker : public IFilePicker {
 public:
  // The answer of a later dialog, in order (none: cancelled); a dialog with no answer left is cancelled.
  void ScriptAnswer(std::optional<std::filesystem::path> answer);
  // Closes the open dialog with the next scripted answer; false when no dialog is open.
  bool Answer();
  // Closes the open dialog with this answer, leaving the script alone; false when no dialog is open.
  bool AnswerWith(std::optional<std::filesystem::path> answer);

  void Show(FilePickerRequest request, Callback callback) override;
  bool IsOpen() const override { return _open; }
  void Cancel() override { AnswerWith(std::nullopt); }

  // Every dialog asked for, refused ones included, in order.
  const std::vector<FilePickerRequest>& Requests() const { return _requests; }
  std::size_t ScriptedLeft() const { return _script.size(); }

  // Set: a dialog closes inside Show with its scripted answer, for code that does not wait a frame.
  bool answerAtOnce = false;

 private:
  std::deque<std::optional<std::filesystem::path>> _script;
  std::vector<FilePickerRequest> _requests;
  Callback _pending;
  bool _open = false;
};

}  // namespace Platform
