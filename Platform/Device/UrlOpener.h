// Opening a web page or a mail link in the desktop's handler, without a shell; a recorder for tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual bool Open(const std::string& url) = 0;
};

// Starts xdg-open with the URL as its one argument (posix_spawnp, no shell).
class DesktopUrlOpener : public IUrlOpener {
 public:
  bool Open(const std::string& url) override;
};

class RecordingUrlOpener : public IUrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return handlerPresent;
  }
  std::vector<std::string> opened;
  bool handlerPresent = true;  // false: a desktop with nothing to open links (every open fails)
};

class UrlOpener {
 public:
  // Only https, http and mailto links with no control characters or spaces; others are refused with an error line.
  static bool IsAllowed(std::string_view url);
  static bool Open(const std::string& url);
  static void Set(std::unique_ptr<IUrlOpener> opener);
  static RecordingUrlOpener& UseRecorder();
};

}  // namespace Platform
