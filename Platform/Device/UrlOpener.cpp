// URL opening.
#include "Platform/Device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "Platform/Log.h"
#include "Platform/StaticState.h"

extern char** environ;

namespace Platform {
namespace {

std::unique_ptr<IUrlOpener>& Slot() {
  static std::unique_ptr<IUrlOpener> opener;
  static StaticStateRegistration registration("Platform.UrlOpener", [] { Slot().reset(); });
  return opener;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

bool DesktopUrlOpener::Open(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Error("Could not start xdg-open to open a link");
    return false;
  }
  // The handler detaches itself; reap xdg-open without blocking the frame for long.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

bool UrlOpener::IsAllowed(std::string_view url) {
  if (!(StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "mailto:"))) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return url.size() <= 4096;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    Log::Error("Refused to open a link that is not an http(s) or mailto URL");
    return false;
  }
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<DesktopUrlOpener>();
  return slot->Open(url);
}

void UrlOpener::Set(std::unique_ptr<IUrlOpener> opener) { Slot() = std::move(opener); }

RecordingUrlOpener& UrlOpener::UseRecorder() {
  auto recorder = std::make_unique<RecordingUrlOpener>();
  auto& ref = *recorder;
  Slot() = std::move(recorder);
  return ref;
}

}  // namespace Platform
