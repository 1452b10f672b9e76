// The file dialog on the developer overlay.
#include "Engine/DevOverlay/ImGuiFilePicker.h"

#include <algorithm>
#include <exception>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "Platform/Log.h"

namespace Engine {
namespace {

using Platform::FilePickerModel;

// The popup's identity; the title before it may change.
constexpr const char* POPUP_ID = "###DevFilePicker";
const ImVec4 ERROR_COLOUR(1.0f, 0.45f, 0.4f, 1.0f);

void TextLine(const std::string& text) { ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size()); }

void WrappedText(const std::string& text) {
  // A wrap position of 0 means the right edge of the window's contents.
  ImGui::PushTextWrapPos(0.0f);
  TextLine(text);
  ImGui::PopTextWrapPos();
}

}  // namespace

void ImGuiFilePicker::Show(Platform::FilePickerRequest request, Callback callback) {
  // The model exists until its answer is delivered, so a request is refused even when the earlier
  // dialog has closed but not yet answered.
  if (_model) {
    Platform::Log::Warning("A file dialog is already open; '" + request.title + "' is refused");
    if (callback) callback(std::nullopt);
    return;
  }
  _model = std::make_unique<FilePickerModel>(std::move(request), _lastFolder);
  _callback = std::move(callback);
  // Makes the next Draw fill the folder line again, dropping whatever was typed there in the
  // previous dialog.
  _shownFolder.clear();
}

void ImGuiFilePicker::Cancel() {
  // Only tells the model; it stays, and IsOpen stays true, until DeliverAnswer runs.
  if (_model) _model->Cancel();
}

void ImGuiFilePicker::DeliverAnswer() {
  if (!_model || !_model->IsDone()) return;
  std::optional<std::filesystem::path> answer = _model->Result();
  _lastFolder = _model->Folder();
  // Everything the answer needs is taken out and the model freed before the callback runs, so that
  // a Show called from inside it finds the picker free.
  Callback callback = std::move(_callback);
  _callback = nullptr;
  _model.reset();
  if (!callback) return;
  // The callback may open the next dialog, or even replace this picker: nothing of it is touched after.
  try {
    callback(std::move(answer));
  } catch (const std::exception& e) {
    // An exception derived from std::exception ends here with a log line and does not unwind into
    // the overlay's frame.
    Platform::Log::Exception(std::string("File dialog callback: ") + e.what());
  }
}

void ImGuiFilePicker::Draw() {
  if (!_model || _model->IsDone()) return;
  std::string title = _model->Request().title;
  if (title.empty()) title = _model->Mode() == Platform::EFilePickerMode::Save ? "Save file" : "Open file";
  title += POPUP_ID;
  // Asked every frame: the popup opens on the first Draw after Show, and opens again should ImGui
  // close it while the model is unfinished.
  if (!ImGui::IsPopupOpen(title.c_str())) ImGui::OpenPopup(title.c_str());

  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(viewport->Size.x * 0.92f, viewport->Size.y * 0.7f), ImGuiCond_Appearing);
  bool open = true;
  // EndPopup belongs only to a call that returned true. The close button clears `open` and makes
  // this return false, so that case is handled before leaving.
  if (!ImGui::BeginPopupModal(title.c_str(), &open, ImGuiWindowFlags_NoSavedSettings)) {
    if (!open) _model->Cancel();  // its close button
    return;
  }
  // Copied only when the model's folder changes; copying every frame would overwrite what is being
  // typed.
  if (_shownFolder != _model->Folder()) {
    _shownFolder = _model->Folder();
    _folderText = _shownFolder.string();
  }
  DrawToolbar();
  const ImGuiStyle& style = ImGui::GetStyle();
  // Height kept below the list for two rows of controls (name field, buttons) and three lines of
  // message. With 600 available and a footer of 150 the list gets 450; on a tiny window it still
  // gets three rows.
  const float footer = ImGui::GetFrameHeightWithSpacing() * 2 + ImGui::GetTextLineHeightWithSpacing() * 3 + style.ItemSpacing.y;
  DrawEntries(std::max(ImGui::GetContentRegionAvail().y - footer, ImGui::GetFrameHeight() * 3));
  DrawFooter();
  // Must come before EndPopup, since it closes the popup being drawn. The answer itself waits for
  // DeliverAnswer.
  if (_model->IsDone()) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

void ImGuiFilePicker::DrawToolbar() {
  const ImGuiStyle& style = ImGui::GetStyle();
  if (ImGui::Button("Up")) _model->Up();
  ImGui::SameLine();
  if (ImGui::Button("Refresh")) _model->Refresh();
  ImGui::SameLine();
  const float goWidth = ImGui::CalcTextSize("Go").x + style.FramePadding.x * 2;
  // The folder field takes what the Go button leaves: with 400 available, a button of 30 and
  // spacing of 8 it is 362 wide, and never under 40.
  ImGui::SetNextItemWidth(std::max(ImGui::GetContentRegionAvail().x - goWidth - style.ItemSpacing.x, 40.0f));
  bool go = ImGui::InputText("##folder", &_folderText, ImGuiInputTextFlags_EnterReturnsTrue);
  ImGui::SameLine();
  // The button stands first because || would skip drawing it on the frame Enter was pressed.
  go = ImGui::Button("Go") || go;
  if (go) _model->GoTo(_folderText);

  const auto labels = _model->FilterLabels();
  // Needs at least one label, as the size minus one would wrap round for an empty list.
  const std::size_t current = std::min(_model->FilterIndex(), labels.size() - 1);
  ImGui::SetNextItemWidth(-FLT_MIN);
  if (ImGui::BeginCombo("##type", labels[current].c_str())) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
      // The index serves as id, so two filters with the same label stay separate.
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::Selectable(labels[i].c_str(), i == current)) _model->SetFilter(i);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
}

void ImGuiFilePicker::DrawEntries(float height) {
  // Navigation replaces the entries, so it waits until the list is drawn.
  std::string enter;
  bool confirm = false;
  if (ImGui::BeginChild("##entries", ImVec2(0, height), true)) {
    const auto& entries = _model->Entries();
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(entries.size()));
    // The clipper steps through just the rows in view, which keeps a long folder cheap. It relies
    // on rows of equal height, so each entry must stay on one line.
    while (clipper.Step()) {
      for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
        const auto& entry = entries[static_cast<std::size_t>(i)];
        ImGui::PushID(i);
        // The name is drawn as text beside an unlabelled row, so no name is read as an id.
        if (ImGui::Selectable("##entry", entry.name == _model->Selected(), ImGuiSelectableFlags_AllowDoubleClick)) {
          _model->Select(entry.name);
          if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
            if (entry.folder) {
              enter = entry.name;
            } else {
              confirm = true;
            }
          }
        }
        ImGui::SameLine();
        TextLine(entry.folder ? entry.name + "/" : entry.name);
        ImGui::PopID();
      }
    }
    if (_model->Truncated()) {
      ImGui::TextDisabled("(only the first %d entries are listed)", static_cast<int>(FilePickerModel::MAX_ENTRIES));
    }
  }
  // ImGui wants EndChild whatever BeginChild returned, so it stands outside the condition.
  ImGui::EndChild();
  if (!enter.empty()) _model->Enter(enter);
  if (confirm) _model->Confirm();
}

void ImGuiFilePicker::DrawFooter() {
  TextLine("Name");
  ImGui::SameLine();
  std::string name = _model->FileName();
  ImGui::SetNextItemWidth(-FLT_MIN);
  // The name field has the keyboard when the dialog opens, its text selected; Enter confirms.
  if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
  const bool entered = ImGui::InputText("##name", &name, ImGuiInputTextFlags_EnterReturnsTrue);
  // The edit reaches the model before Enter is handled, so Confirm works on the text now in the
  // field.
  if (name != _model->FileName()) _model->SetFileName(name);
  // While the overwrite question is open Enter does nothing; replacing a file takes a click on its
  // button.
  if (entered && _model->State() == FilePickerModel::EState::Browsing) _model->Confirm();

  if (!_model->Error().empty()) {
    ImGui::PushStyleColor(ImGuiCol_Text, ERROR_COLOUR);
    WrappedText(_model->Error());
    ImGui::PopStyleColor();
  }

  if (_model->State() == FilePickerModel::EState::ConfirmingOverwrite) {
    WrappedText("'" + _model->OverwriteTarget().filename().string() + "' exists already. Replace it?");
    if (ImGui::Button("Replace")) _model->ConfirmOverwrite();
    ImGui::SameLine();
    if (ImGui::Button("Keep")) _model->DeclineOverwrite();
    // The usual confirm and cancel buttons are left out until the question is answered.
    return;
  }
  // The part after ### fixes the button's id, so it stays the same button when its text changes.
  if (ImGui::Button((_model->ConfirmText() + "###confirm").c_str())) _model->Confirm();
  ImGui::SameLine();
  if (ImGui::Button("Cancel")) _model->Cancel();
}

}  // namespace Engine
