// URL opening.
#include "Platform/Device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "Platform/Log.h"
#include "Platform/StaticState.h"

// Passes web and mail links to the installed opener, by default one that runs xdg-open as a child
// process. UrlOpener::Open checks the link, creates the desktop opener if the slot is empty and
// hands the link on; Poll then asks that same opener how it went. The registered callback empties
// the slot, so the next Open starts afresh.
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

DesktopUrlOpener::~DesktopUrlOpener() {
  // WNOHANG keeps the destructor from waiting for a handler that is still running.
  if (_child > 0) waitpid(_child, nullptr, WNOHANG);
}

bool DesktopUrlOpener::Open(const std::string& url) {
  Poll();  // reaps an earlier handler that has finished
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Error("Could not start xdg-open to open a link");
    return false;
  }
  _child = pid;
  return true;
}

// xdg-open hands the link on and exits; a handler that stays up (a browser in its foreground) is Opening.
LinkState DesktopUrlOpener::Poll() {
  // With no child to ask about, the answer is Opened, also before the first link.
  if (_child <= 0) return LinkState::Opened;
  int status = 0;
  const pid_t done = waitpid(_child, &status, WNOHANG);
  if (done == 0) return LinkState::Opening;
  // Forgotten once reaped, so a failure is reported once: an exit status of 3 gives Failed, and
  // the next Poll gives Opened.
  _child = -1;
  // A negative result means waitpid had no status to give for this child; that is not taken as a
  // failure.
  if (done < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) return LinkState::Opened;
  Log::Error(WIFEXITED(status) ? "Nothing on this desktop opens the link (xdg-open exited with " +
                                     std::to_string(WEXITSTATUS(status)) + ")"
                               : std::string("xdg-open ended before it opened the link"));
  return LinkState::Failed;
}

bool UrlOpener::IsAllowed(std::string_view url) {
  if (!(StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "mailto:"))) return false;
  // Read as unsigned, so bytes above 0x7f, as in UTF-8 text, pass; as negative values they would
  // fall under the 0x20 test.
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

LinkState UrlOpener::Poll() {
  auto& slot = Slot();
  return slot ? slot->Poll() : LinkState::Opened;
}

void UrlOpener::Set(std::unique_ptr<IUrlOpener> opener) { Slot() = std::move(opener); }

RecordingUrlOpener& UrlOpener::UseRecorder() {
  auto recorder = std::make_unique<RecordingUrlOpener>();
  auto& ref = *recorder;
  Slot() = std::move(recorder);
  return ref;
}

}  // namespace Platform
