// Whole-file reads and atomic writes on POSIX calls, so that sizes, syncs and renames are checked one by one.
#include "Platform/Storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "Platform/Format.h"

namespace Platform {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string ErrnoText(int code) { return std::generic_category().message(code); }

// Closes the descriptor when it leaves scope unless it was closed (and checked) by hand.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  ~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return _fd; }
  bool Valid() const { return _fd >= 0; }
  // Close reports write-back errors on some file systems, so a writer checks it.
  int Close() {
    const int result = ::close(_fd);
    _fd = -1;
    return result;
  }

 private:
  int _fd;
};

bool WriteAll(int fd, std::string_view content, int* errorCode) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      *errorCode = errno;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string* error, std::size_t maxBytes) {
  // Non-blocking open so that a FIFO or device named by outside input cannot hang the frame thread.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.Valid()) {
    SetError(error, Format("Cannot open {0}: {1}", file.string(), ErrnoText(errno)));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    SetError(error, Format("Cannot read {0}: {1}", file.string(), ErrnoText(errno)));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    SetError(error, Format("Cannot read {0}: not a regular file", file.string()));
    return std::nullopt;
  }
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    SetError(error, Format("Cannot read {0}: {1} bytes is over the limit of {2} bytes", file.string(),
                           static_cast<std::uint64_t>(info.st_size), maxBytes));
    return std::nullopt;
  }

  // The size is only a hint: the file may grow while it is read, so the limit is enforced on what arrives.
  std::string content;
  content.reserve(static_cast<std::size_t>(info.st_size));
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      SetError(error, Format("Cannot read {0}: {1}", file.string(), ErrnoText(errno)));
      return std::nullopt;
    }
    if (got == 0) break;
    if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
      SetError(error, Format("Cannot read {0}: over the limit of {1} bytes", file.string(), maxBytes));
      return std::nullopt;
    }
    content.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return content;
}

bool WriteTextFileAtomic(const std::filesystem::path& file, std::string_view content, std::string* error) {
  if (file.filename().empty()) {
    SetError(error, Format("Cannot write {0}: not a file name", file.string()));
    return false;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  if (code) {
    SetError(error, Format("Cannot create folder {0}: {1}", folder.string(), code.message()));
    return false;
  }

  // The temporary file sits next to the target: rename is atomic only within one file system.
  std::string temporary = (folder / (file.filename().string() + ".tmp-XXXXXX")).string();
  FileDescriptor fd(::mkstemp(temporary.data()));
  if (!fd.Valid()) {
    SetError(error, Format("Cannot write {0}: cannot make a temporary file: {1}", file.string(), ErrnoText(errno)));
    return false;
  }
  const auto fail = [&](std::string_view step, int errorCode) {
    ::unlink(temporary.c_str());
    SetError(error, Format("Cannot write {0}: {1} failed: {2}", file.string(), step, ErrnoText(errorCode)));
    return false;
  };

  // Keep the permissions of the file being replaced; a new file gets the usual rw-r--r--.
  struct stat existing {};
  const mode_t mode = ::stat(file.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  if (::fchmod(fd.Get(), mode) != 0) return fail("chmod", errno);

  int errorCode = 0;
  if (!WriteAll(fd.Get(), content, &errorCode)) return fail("write", errorCode);
  if (::fsync(fd.Get()) != 0) return fail("fsync", errno);
  if (fd.Close() != 0) return fail("close", errno);
  if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("rename", errno);

  // The content is in place; a folder that fails to sync only risks the rename after a power cut.
  std::string syncError;
  if (!SyncFolder(folder, &syncError)) {
    SetError(error, syncError);
    return false;
  }
  return true;
}

bool FileExists(const std::filesystem::path& file) {
  std::error_code code;
  return std::filesystem::is_regular_file(file, code);
}

bool SyncFolder(const std::filesystem::path& folder, std::string* error) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid() || ::fsync(fd.Get()) != 0) {
    SetError(error, Format("Cannot sync folder {0}: {1}", folder.string(), ErrnoText(errno)));
    return false;
  }
  return true;
}

}  // namespace Platform
