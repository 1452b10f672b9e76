// LevelFilePick: the dialog's settings and the picked file's check.
#include "TolpaArrow/Runtime/UISystem/Menu/LevelFilePick.h"

#include "Platform/Storage/Files.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"

namespace TolpaArrow::LevelFilePick {

// Describes the dialog for choosing a level file, then judges the chosen file by reading and
// parsing it, so the name's extension alone does not decide.
Platform::FilePickerRequest Request() {
  Platform::FilePickerRequest request;
  request.mode = Platform::EFilePickerMode::Open;
  request.title = TITLE;
  request.confirmText = CONFIRM;
  request.filters = {{"JSON", {".json"}}};
  request.defaultFilter = 0;
  request.excludedExtensions = {".meta"};
  return request;
}

bool HoldsLevel(const std::filesystem::path& path, std::string* why) {
  std::string error;
  const auto text = Platform::ReadTextFile(path, &error);
  // `why` is written only on a failure, and only when the caller passed one.
  if (!text) {
    if (why) *why = error;
    return false;
  }
  // Only success counts here; the parsed level is not kept.
  if (!LevelDataParser::ParseLevelFromJson(*text)) {
    if (why) *why = "not a level file";
    return false;
  }
  return true;
}

}  // namespace TolpaArrow::LevelFilePick
