// Whole-file text reads with a size limit, and atomic whole-file writes that survive a crash.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Reads of files from outside (picked files, saves, downloads) stop at this size unless told otherwise.
inline constexpr std::size_t DEFAULT_READ_LIMIT = 16 * 1024 * 1024;

// The whole content of a regular file, or nullopt with the reason in `error`.
// A file larger than `maxBytes` is refused rather than cut short.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string* error = nullptr,
                                        std::size_t maxBytes = DEFAULT_READ_LIMIT);

// Replaces the file's content so that a reader (or a crash) sees either the old or the new content,
// never a mix: the text goes to a temporary file in the same folder, which is synced and renamed over
// the target, then the folder is synced. Missing folders are created. On failure the old file is untouched.
bool WriteTextFileAtomic(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);

// True when the path names a regular file (or a link to one).
bool FileExists(const std::filesystem::path& file);

// Flushes a folder's entries (new, renamed or removed files) to the disk.
bool SyncFolder(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace Platform
