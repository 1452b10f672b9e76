// StderrCapture: file descriptor 2 swapped for an unlinked temporary file and back.
#include "Platform/StderrCapture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Platform {

StderrCapture::StderrCapture() {
  // Text already buffered belongs to the old destination, so it is flushed before the swap.
  std::fflush(stderr);
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  const std::string pattern = ((error ? std::filesystem::path("/tmp") : folder) / "tolpa-stderr-XXXXXX").string();
  // mkstemp writes the chosen name into its argument, so it needs a writable, null-terminated
  // buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  _capture = ::mkstemp(name.data());
  if (_capture < 0) return;
  ::unlink(name.data());
  _saved = ::dup(STDERR_FILENO);
  if (_saved < 0 || ::dup2(_capture, STDERR_FILENO) < 0) {
    if (_saved >= 0) ::close(_saved);
    ::close(_capture);
    // Back to -1, so that Release sees no active capture and closes nothing twice.
    _saved = _capture = -1;
  }
}

StderrCapture::~StderrCapture() { Release(); }

std::string StderrCapture::Release() {
  // _saved doubles as the active flag: the destructor does nothing after a manual Release.
  if (_saved < 0) return {};
  // Must come before descriptor 2 is restored, or buffered text would miss the capture.
  std::fflush(stderr);
  ::dup2(_saved, STDERR_FILENO);
  ::close(_saved);
  _saved = -1;
  std::string text;
  // The duplicated descriptors share one file offset, which the captured writes left at the end.
  if (::lseek(_capture, 0, SEEK_SET) == 0) {
    char buffer[4096];
    for (ssize_t got = 0; (got = ::read(_capture, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(_capture);
  _capture = -1;
  return text;
}

void StderrCapture::Write(const std::string& text) {
  if (text.empty()) return;
  std::fflush(stderr);
  // write may accept only part of the text, so the loop resumes after the bytes taken.
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

}  // namespace Platform
