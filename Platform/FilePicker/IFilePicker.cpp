// The file dialog's shorthand requests.
#include "Platform/FilePicker/IFilePicker.h"

#include "Platform/FilePicker/FilePickerModel.h"

namespace Platform {
namespace {

// "JSON" for ".json", "JSON, TXT" for two.
std::string FilterName(const std::vector<std::string>& extensions) {
  std::string name;
  for (const auto& extension : extensions) {
    std::string normal = FilePickerModel::NormaliseExtension(extension);
    // An extension that normalises to nothing adds no label and no comma.
    if (normal.empty()) continue;
    for (char& c : normal) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // The normalised form starts with a dot, which substr(1) drops: "*.json" and ".txt" give
    // "JSON, TXT".
    name += (name.empty() ? "" : ", ") + normal.substr(1);
  }
  return name;
}

}  // namespace

void IFilePicker::ShowOpen(std::string title, std::filesystem::path folder, std::vector<std::string> extensions,
                           Callback callback) {
  FilePickerRequest request;
  request.mode = EFilePickerMode::Open;
  request.title = std::move(title);
  request.folder = std::move(folder);
  // Elements of a braced list are evaluated left to right, so FilterName reads the extensions
  // before they are moved out. With no extensions the dialog offers "All files" alone.
  if (!extensions.empty()) request.filters.push_back({FilterName(extensions), std::move(extensions)});
  Show(std::move(request), std::move(callback));
}

void IFilePicker::ShowSave(std::string title, std::filesystem::path folder, std::string defaultName,
                           std::string defaultExtension, Callback callback) {
  FilePickerRequest request;
  request.mode = EFilePickerMode::Save;
  request.title = std::move(title);
  request.folder = std::move(folder);
  request.defaultName = std::move(defaultName);
  if (!FilePickerModel::NormaliseExtension(defaultExtension).empty()) {
    // Both uses here copy the extension, because the request takes the original by move just
    // below. An extension that normalises to empty adds no filter.
    request.filters.push_back({FilterName({defaultExtension}), {defaultExtension}});
  }
  request.defaultExtension = std::move(defaultExtension);
  Show(std::move(request), std::move(callback));
}

}  // namespace Platform
