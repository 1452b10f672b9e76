// ImGuiFilePicker: the file dialog drawn on the developer overlay: a modal window over the game
// with the folder, its entries through a type filter, the name field and the overwrite question.
// It answers at the start of the frame after it closes, never inside Show or while drawing.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Platform/FilePicker/FilePickerModel.h"
#include "Platform/FilePicker/IFilePicker.h"

namespace Engine {

class ImGuiFilePicker final : public Platform::IFilePicker {
 public:
  void Show(Platform::FilePickerRequest request, Callback callback) override;
  // Open until its answer is delivered.
  bool IsOpen() const override { return _model != nullptr; }
  void Cancel() override;

  // The overlay's side, inside its frame: draws the open dialog.
  void Draw();
  // The overlay's side, at the start of a frame: runs the callback of a dialog that closed.
  void DeliverAnswer();

  // The open dialog's state (null when none), for the overlay's tests and tools.
  Platform::FilePickerModel* Model() { return _model.get(); }

 private:
  void DrawToolbar();
  void DrawEntries(float height);
  void DrawFooter();

  std::unique_ptr<Platform::FilePickerModel> _model;
  Callback _callback;
  std::filesystem::path _lastFolder;  // where the next dialog without a folder starts
  std::string _folderText;            // the editable folder line
  std::filesystem::path _shownFolder;  // the folder _folderText was last set from
};

}  // namespace Engine
