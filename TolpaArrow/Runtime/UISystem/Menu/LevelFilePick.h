// LevelFilePick: the file dialog that picks a level file, and the check that a picked file holds a level.
#pragma once

#include <filesystem>
#include <string>

#include "Platform/FilePicker/FilePickerRequest.h"

namespace TolpaArrow::LevelFilePick {

inline constexpr const char* TITLE = "Select Level JSON";
inline constexpr const char* CONFIRM = "Load";
inline constexpr const char* NOT_A_LEVEL_TOAST = "Not a level file";

// A load dialog for one file: the "JSON" filter (".json") chosen at first beside the dialog's own
// all-files filter, ".meta" files never listed, no start folder or name.
Platform::FilePickerRequest Request();
// Whether the file can be read and parses as a level; otherwise `why` says what went wrong.
bool HoldsLevel(const std::filesystem::path& path, std::string* why = nullptr);

}  // namespace TolpaArrow::LevelFilePick
