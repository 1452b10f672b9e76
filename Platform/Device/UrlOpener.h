// Opening a web page or a mail link in the desktop's handler, without a shell; a recorder for tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// What became of the latest link handed to the desktop's handler.
enum class LinkState { Opening, Opened, Failed };

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // False when no handler could be started.
  virtual bool Open(const std::string& url) = 0;
  // Asked again until it is no longer Opening; never blocks.
  virtual LinkState Poll() { return LinkState::Opened; }
};

// Starts xdg-open with the URL as its one argument (posix_spawnp, no shell); xdg-open exits with a failure
// when nothing on the desktop opens the link (no browser, no mail app).
class DesktopUrlOpener : public IUrlOpener {
 public:
  ~DesktopUrlOpener() override;
  bool Open(const std::string& url) override;
  LinkState Poll() override;

 private:
  int _child = -1;  // the xdg-open not yet reaped
};

class RecordingUrlOpener : public IUrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return handlerPresent;
  }
  LinkState Poll() override { return outcome; }
  std::vector<std::string> opened;
  bool handlerPresent = true;              // false: no handler starts (every open fails at once)
  LinkState outcome = LinkState::Opened;  // what the handler that started reports
};

class UrlOpener {
 public:
  // Only https, http and mailto links with no control characters or spaces; others are refused with an error line.
  static bool IsAllowed(std::string_view url);
  static bool Open(const std::string& url);
  static LinkState Poll();
  static void Set(std::unique_ptr<IUrlOpener> opener);
  static RecordingUrlOpener& UseRecorder();
};

}  // namespace Platform
