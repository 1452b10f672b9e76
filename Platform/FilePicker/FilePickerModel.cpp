// The file dialog's state and rules.
#include "Platform/FilePicker/FilePickerModel.h"

#include <algorithm>
#include <system_error>

namespace Platform {
namespace fs = std::filesystem;
namespace {

// Lowers ASCII letters only, whatever the locale: ".JSON" becomes ".json", and the bytes of
// accented letters stay as they are.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return out;
}

// Entries that normalise to nothing, such as "*", are dropped. A list of nothing else comes out
// empty, which as a filter lets every file through.
std::vector<std::string> NormaliseAll(const std::vector<std::string>& extensions) {
  std::vector<std::string> out;
  for (const auto& extension : extensions) {
    if (auto normal = FilePickerModel::NormaliseExtension(extension); !normal.empty()) out.push_back(normal);
  }
  return out;
}

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// The folder itself when it is one, else its nearest existing parent, else the working folder.
fs::path ExistingFolder(fs::path folder) {
  std::error_code ec;
  // Climbs one parent at a time: with /a/b present, /a/b/gone/x ends at /a/b. The root is its own
  // parent, which is what stops the climb.
  while (!fs::is_directory(folder, ec)) {
    if (!folder.has_parent_path() || folder.parent_path() == folder) {
      folder = FilePickerModel::Normalise(fs::current_path(ec));
      break;
    }
    folder = folder.parent_path();
  }
  return folder;
}

}  // namespace

// The requested folder comes before the last one used, and that before the working folder.
// _excluded reads the member _request, as the parameter has been moved from, so _request has to be
// declared ahead of it.
FilePickerModel::FilePickerModel(FilePickerRequest request, const fs::path& lastFolder)
    : _request(std::move(request)), _excluded(NormaliseAll(_request.excludedExtensions)) {
  // An index equal to the number of filters stands for "All files": with two filters, 2 and 9 both
  // end as 2.
  _filter = std::min(_request.defaultFilter, _request.filters.size());
  if (_request.mode == EFilePickerMode::Save) _fileName = _request.defaultName;
  std::error_code ec;
  fs::path start = !_request.folder.empty() ? _request.folder : lastFolder;
  if (start.empty()) start = fs::current_path(ec);
  _folder = ExistingFolder(Normalise(start));
  Refresh();
}

std::string FilePickerModel::ConfirmText() const {
  if (!_request.confirmText.empty()) return _request.confirmText;
  return _request.mode == EFilePickerMode::Save ? "Save" : "Open";
}

// Labels keep the order of the filters, with "All files" last, so a label's position is the index
// SetFilter takes. A filter "Data" for "json" and ".txt" reads "Data (*.json;*.txt)".
std::vector<std::string> FilePickerModel::FilterLabels() const {
  std::vector<std::string> labels;
  for (const auto& filter : _request.filters) {
    std::string patterns;
    for (const auto& extension : NormaliseAll(filter.extensions)) patterns += (patterns.empty() ? "*" : ";*") + extension;
    if (patterns.empty()) patterns = "*.*";
    labels.push_back(filter.name.empty() ? patterns : filter.name + " (" + patterns + ")");
  }
  labels.push_back("All files (*.*)");
  return labels;
}

void FilePickerModel::SetFilter(std::size_t index) {
  if (IsDone()) return;
  _filter = std::min(index, _request.filters.size());
  Refresh();
}

std::vector<std::string> FilePickerModel::ActiveExtensions() const {
  // An empty list means no restriction; this is the "All files" choice.
  if (_filter >= _request.filters.size()) return {};
  return NormaliseAll(_request.filters[_filter].extensions);
}

// Rebuilds the listing from disk and clears the error, so a message meant to outlast a refresh
// must be set after it. The selection and the file name are left alone.
void FilePickerModel::Refresh() {
  _entries.clear();
  _truncated = false;
  _error.clear();
  std::error_code ec;
  fs::directory_iterator it(_folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    _error = "Cannot read the folder: " + ec.message();
    return;
  }
  const auto extensions = ActiveExtensions();
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) {
      _error = "Cannot read the whole folder: " + ec.message();
      break;
    }
    std::string name = it->path().filename().string();
    // Names starting with a dot are not listed, though one can still be typed.
    if (name.empty() || name.front() == '.') continue;
    // Kept apart from ec, so one entry that cannot be examined is skipped without ending the
    // listing. A link whose target is gone is skipped too.
    std::error_code statusError;
    const fs::file_status status = it->status(statusError);  // follows links
    if (statusError) continue;
    // Folders pass whatever the filter says, so the user can still move through them. For files,
    // the check for an empty _excluded matters: HasExtension accepts every name on an empty list,
    // which would exclude them all.
    if (fs::is_directory(status)) {
      _entries.push_back({std::move(name), true});
    } else if (fs::is_regular_file(status) && HasExtension(name, extensions) &&
               (_excluded.empty() || !HasExtension(name, _excluded))) {
      _entries.push_back({std::move(name), false});
    } else {
      continue;
    }
    // The limit applies before sorting, so a cut listing holds the first entries the directory
    // gave, not the first by name.
    if (_entries.size() >= MAX_ENTRIES) {
      _truncated = true;
      break;
    }
  }
  // Folders come first, then names without regard to ASCII case. "A.txt" and "a.txt" tie there and
  // are settled by their bytes, which keeps the order independent of the disk's.
  std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
    if (a.folder != b.folder) return a.folder;
    const std::string la = Lower(a.name), lb = Lower(b.name);
    return la != lb ? la < lb : a.name < b.name;
  });
}

// A refused folder changes nothing but the error. A successful move keeps the file name, so a name
// typed for saving survives browsing, and it withdraws an open overwrite question, which was about
// the old folder.
bool FilePickerModel::GoTo(const fs::path& folder) {
  if (IsDone()) return false;
  if (folder.empty()) {
    _error = "Type a folder";
    return false;
  }
  // A relative folder is taken from the one shown.
  const fs::path target = Normalise(folder.is_absolute() ? folder : _folder / folder);
  std::error_code ec;
  if (!fs::is_directory(target, ec)) {
    _error = Quoted(folder.string()) + " is not a folder";
    return false;
  }
  _folder = target;
  // The selection named an entry of the listing that is about to be replaced.
  _selected.clear();
  if (_state == EState::ConfirmingOverwrite) _state = EState::Browsing;
  Refresh();
  return true;
}

bool FilePickerModel::Up() {
  // At the root the parent is the folder itself, so there is nowhere to go.
  if (IsDone() || !_folder.has_parent_path() || _folder.parent_path() == _folder) return false;
  return GoTo(_folder.parent_path());
}

bool FilePickerModel::Enter(std::string_view name) {
  for (const auto& entry : _entries) {
    // GoTo clears _entries, and also _selected, which name may view. The path is therefore built
    // first and neither is read afterwards.
    if (entry.folder && entry.name == name) return GoTo(_folder / entry.name);
  }
  return false;
}

// A name that is not listed changes nothing. Picking a folder leaves the file name as it was.
void FilePickerModel::Select(std::string_view name) {
  if (IsDone()) return;
  for (const auto& entry : _entries) {
    if (entry.name != name) continue;
    _selected = entry.name;
    if (!entry.folder) _fileName = entry.name;
    return;
  }
}

void FilePickerModel::SetFileName(std::string name) {
  if (IsDone()) return;
  _fileName = std::move(name);
  // The open question was about the previous name, so a new name needs a new Confirm.
  if (_state == EState::ConfirmingOverwrite) _state = EState::Browsing;
}

void FilePickerModel::Confirm() {
  // A second Confirm while the overwrite question is open does not answer it; only
  // ConfirmOverwrite does.
  if (_state != EState::Browsing) return;
  _error.clear();
  if (_request.mode == EFilePickerMode::Open) {
    ConfirmOpen();
  } else {
    ConfirmSave();
  }
}

void FilePickerModel::ConfirmOpen() {
  // A file name wins over a selected folder, so the folder is entered only when the name is empty.
  if (_fileName.empty() && !_selected.empty()) {
    Enter(_selected);  // a selected folder and no file: open the folder
    return;
  }
  if (!IsPlainName(_fileName, _error)) return;
  const fs::path target = Normalise(_folder / _fileName);
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  if (fs::is_directory(status)) {
    // The typed name was a folder; it is cleared so that the next Confirm does not look for it
    // inside that folder.
    _fileName.clear();
    GoTo(target);
  } else if (fs::is_regular_file(status)) {
    Finish(target);
  } else if (!fs::exists(status)) {
    _error = Quoted(_fileName) + " does not exist";
  } else {
    _error = Quoted(_fileName) + " is not a regular file";
  }
}

void FilePickerModel::ConfirmSave() {
  if (!IsPlainName(_fileName, _error)) return;
  // Stored back with its extension, so "save" with default "json" becomes "save.json" and a
  // further Confirm adds nothing.
  _fileName = WithDefaultExtension(_fileName, _request.defaultExtension);
  // IsPlainName measured the name before the extension was added: one three bytes under the limit
  // passes there, and ".json" takes it two over.
  if (_fileName.size() > MAX_NAME_LENGTH) {
    _error = "The file name is too long";
    return;
  }
  const fs::path target = _folder / _fileName;
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  if (fs::is_directory(status)) {
    _error = Quoted(_fileName) + " is a folder";
  } else if (fs::is_regular_file(status)) {
    // Remembers the exact path asked about, which ConfirmOverwrite then returns.
    _overwrite = target;
    _state = EState::ConfirmingOverwrite;
  } else if (fs::exists(status)) {
    _error = Quoted(_fileName) + " is not a regular file";
  } else {
    Finish(target);
  }
}

void FilePickerModel::ConfirmOverwrite() {
  if (_state == EState::ConfirmingOverwrite) Finish(_overwrite);
}

void FilePickerModel::DeclineOverwrite() {
  if (_state != EState::ConfirmingOverwrite) return;
  _state = EState::Browsing;
  _overwrite.clear();
}

void FilePickerModel::Cancel() {
  if (!IsDone()) Finish(std::nullopt);
}

// An empty result means cancelled. Done is final: the methods that change the dialog do nothing
// from here on.
void FilePickerModel::Finish(std::optional<fs::path> result) {
  _result = std::move(result);
  _state = EState::Done;
  _error.clear();
}

// "*.JSON" and "json" both become ".json"; "*", "." and "*." become empty.
std::string FilePickerModel::NormaliseExtension(std::string_view extension) {
  while (!extension.empty() && (extension.front() == ' ' || extension.front() == '*')) extension.remove_prefix(1);
  while (!extension.empty() && extension.back() == ' ') extension.remove_suffix(1);
  if (extension.empty() || extension == ".") return {};
  std::string out = Lower(extension);
  if (out.front() != '.') out.insert(out.begin(), '.');
  return out;
}

bool FilePickerModel::HasExtension(std::string_view fileName, const std::vector<std::string>& extensions) {
  if (extensions.empty()) return true;
  const std::string name = Lower(fileName);
  for (const auto& extension : extensions) {
    const std::string normal = NormaliseExtension(extension);
    // The name must be longer than the extension, so a file called just ".json" does not match
    // while "a.json" does. Comparing whole endings lets ".tar.gz" work as well as ".gz".
    if (normal.empty() || name.size() <= normal.size()) continue;
    if (name.compare(name.size() - normal.size(), normal.size(), normal) == 0) return true;
  }
  return false;
}

std::string FilePickerModel::WithDefaultExtension(std::string_view name, std::string_view defaultExtension) {
  const std::string extension = NormaliseExtension(defaultExtension);
  // Any extension will do, not just the default: "notes.txt" stays as it is when the default is
  // ".json".
  if (extension.empty() || HasAnyExtension(name)) return std::string(name);
  return std::string(name) + extension;
}

bool FilePickerModel::HasAnyExtension(std::string_view fileName) {
  const auto slash = fileName.find_last_of('/');
  const std::string_view last = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const auto dot = last.find_last_of('.');
  // Something must follow the last dot, so "notes." has no extension, while "v1.2" counts as
  // having one.
  return dot != std::string_view::npos && dot + 1 < last.size();
}

// With '/' and ".." refused, joining the name to _folder stays directly inside that folder. The
// error is written only on refusal, and the length is counted in bytes.
bool FilePickerModel::IsPlainName(std::string_view name, std::string& error) {
  if (name.empty()) {
    error = "Type a file name";
  } else if (name == "." || name == "..") {
    error = Quoted(name) + " is not a file name";
  } else if (name.find('/') != std::string_view::npos) {
    error = "A file name cannot contain '/'";
  } else if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
    error = "A file name cannot contain control characters";
  } else if (name.size() > MAX_NAME_LENGTH) {
    error = "The file name is too long";
  } else {
    return true;
  }
  return false;
}

fs::path FilePickerModel::Normalise(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) absolute = path;
  // Resolves links in the part that exists and accepts a missing tail, so a path not yet on disk
  // can be normalised too.
  fs::path normal = fs::weakly_canonical(absolute, ec);
  if (ec) normal = absolute.lexically_normal();
  // Drops a trailing slash: "/a/b/" becomes "/a/b". Otherwise its parent_path would be "/a/b"
  // again and Up would stay in the same folder. The root is left alone.
  if (!normal.has_filename() && normal.has_parent_path() && normal.parent_path() != normal) normal = normal.parent_path();
  return normal;
}

}  // namespace Platform
