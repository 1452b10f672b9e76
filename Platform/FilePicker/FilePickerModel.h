// FilePickerModel: the state of one file dialog with no drawing in it: the folder shown, its entries
// through the chosen filter, navigation, the chosen name, the save rules (default extension,
// overwrite confirmation) and the answer. Every path it answers is absolute and normalised.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/FilePicker/FilePickerRequest.h"

namespace Platform {

class FilePickerModel {
 public:
  // A folder of more entries lists only the first ones (sorted among themselves).
  static constexpr std::size_t MAX_ENTRIES = 5000;
  static constexpr std::size_t MAX_NAME_LENGTH = 255;

  struct Entry {
    std::string name;
    bool folder = false;
  };

  enum class EState { Browsing, ConfirmingOverwrite, Done };

  // `lastFolder` stands in for an empty request folder (the picker remembers where it was).
  // A start folder that does not exist falls back to its nearest existing parent.
  explicit FilePickerModel(FilePickerRequest request, const std::filesystem::path& lastFolder = {});

  const FilePickerRequest& Request() const { return _request; }
  EFilePickerMode Mode() const { return _request.mode; }
  std::string ConfirmText() const;

  const std::filesystem::path& Folder() const { return _folder; }
  // Folders first, then the files the filter passes; hidden (dot) entries and anything that is
  // neither a folder nor a regular file are left out.
  const std::vector<Entry>& Entries() const { return _entries; }
  bool Truncated() const { return _truncated; }

  // "JSON (*.json)", ..., "All files (*.*)".
  std::vector<std::string> FilterLabels() const;
  std::size_t FilterIndex() const { return _filter; }
  void SetFilter(std::size_t index);

  // Reads the folder again.
  void Refresh();
  // Shows another folder (typed or picked); false with an error when it is not a folder.
  bool GoTo(const std::filesystem::path& folder);
  // False at the root.
  bool Up();
  // Shows a sub-folder of the listing; false when no such folder is listed.
  bool Enter(std::string_view name);
  // Marks a listed entry; a file's name becomes the chosen name.
  void Select(std::string_view name);
  const std::string& Selected() const { return _selected; }

  const std::string& FileName() const { return _fileName; }
  void SetFileName(std::string name);

  // Open: a folder is entered, a regular file is the answer, anything else is refused.
  // Save: the default extension is added to a name without one; a name that exists as a regular
  // file asks for confirmation first, one that exists as anything else is refused.
  void Confirm();
  void ConfirmOverwrite();
  void DeclineOverwrite();
  void Cancel();

  EState State() const { return _state; }
  bool IsDone() const { return _state == EState::Done; }
  // The chosen file once done; none when cancelled.
  const std::optional<std::filesystem::path>& Result() const { return _result; }
  // The existing file a save would replace, while confirming.
  const std::filesystem::path& OverwriteTarget() const { return _overwrite; }
  // Why the last step failed; empty after a step that worked.
  const std::string& Error() const { return _error; }

  // ".json" from "json", ".JSON" or "*.json"; empty stays empty.
  static std::string NormaliseExtension(std::string_view extension);
  // True when the name ends in one of the (normalised) extensions; an empty list passes every name.
  static bool HasExtension(std::string_view fileName, const std::vector<std::string>& extensions);
  // Whether the name's last part has a dot followed by at least one character ("lvl.json", ".json"; not "lvl.").
  static bool HasAnyExtension(std::string_view fileName);
  static std::string WithDefaultExtension(std::string_view name, std::string_view defaultExtension);
  // A name that is one path element: not empty, not "." or "..", no '/', no control characters.
  static bool IsPlainName(std::string_view name, std::string& error);
  // Absolute, with "." and ".." and links resolved as far as the path exists, no trailing separator.
  static std::filesystem::path Normalise(const std::filesystem::path& path);

 private:
  std::vector<std::string> ActiveExtensions() const;
  void Finish(std::optional<std::filesystem::path> result);
  void ConfirmOpen();
  void ConfirmSave();

  FilePickerRequest _request;
  std::vector<std::string> _excluded;
  std::filesystem::path _folder;
  std::vector<Entry> _entries;
  bool _truncated = false;
  std::size_t _filter = 0;
  std::string _selected;
  std::string _fileName;
  EState _state = EState::Browsing;
  std::optional<std::filesystem::path> _result;
  std::filesystem::path _overwrite;
  std::string _error;
};

}  // namespace Platform
