// Command-line parsing: every flag is validated before the run starts.
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace App {
namespace {

// Turns the arguments into a CommandLine in one left-to-right pass, stopping at the first bad one
// with a message and no options. Flags that take a value pull the next argument through a lambda
// that moves the loop index, and numbers go through ParseNumber, which accepts a text only if all
// of it is used. A repeated flag overwrites its earlier value, except screenshots, which add up.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    try {
      std::size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      // stod stops at the first character it cannot use: "1.5x" leaves used at 3 of 4 and is
      // refused. It also reads "inf" and "nan", which isfinite keeps out.
      return used == text.size() && std::isfinite(out);
    } catch (...) {
      // stod throws when there is no number or it is out of range; both become a plain false.
      return false;
    }
  } else {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A leading plus, a space or an overflow sets ec; "12a" parses as 12 but leaves ptr one short
    // of the end.
    return ec == std::errc() && ptr == text.data() + text.size();
  }
}

}  // namespace

const char* Usage() {
  return "usage: tolpa [--headless] [--frames N | --seconds S] [--fixed-dt DT] [--data-dir DIR]\n"
         "             [--input-script FILE] [--screenshot PATH@SECONDS]... [--remote-values FILE] [--dev]\n"
         "             [--auto-play LEVELS] [--server URL] [--cloud-save]\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine options;
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      // With no argument left, i stays put. Otherwise it moves onto the value, so the loop's own
      // step lands on the argument after it.
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--dev") {
      options.dev = true;
    } else if (arg == "--cloud-save") {
      options.cloudSave = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--frames") {
      long long frames = 0;
      if (!value(text) || !ParseNumber(text, frames) || frames < 0) return fail("--frames needs a whole number >= 0");
      options.frames = frames;
    } else if (arg == "--seconds") {
      double seconds = 0;
      if (!value(text) || !ParseNumber(text, seconds) || seconds < 0) return fail("--seconds needs a number >= 0");
      options.seconds = seconds;
    } else if (arg == "--fixed-dt") {
      double dt = 0;
      if (!value(text) || !ParseNumber(text, dt) || dt <= 0 || dt > 1) return fail("--fixed-dt needs a number in (0, 1]");
      options.fixedDt = dt;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir) || options.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (arg == "--input-script") {
      if (!value(options.inputScript) || options.inputScript.empty()) return fail("--input-script needs a file");
    } else if (arg == "--remote-values") {
      if (!value(options.remoteValues) || options.remoteValues.empty()) return fail("--remote-values needs a file");
    } else if (arg == "--server") {
      if (!value(options.server) ||
          (options.server.rfind("http://", 0) != 0 && options.server.rfind("https://", 0) != 0)) {
        return fail("--server needs an http:// or https:// URL");
      }
    } else if (arg == "--auto-play") {
      if (!value(text) || !ParseNumber(text, options.autoPlayLevels) || options.autoPlayLevels < 0) {
        return fail("--auto-play needs a whole number of levels >= 0");
      }
    } else if (arg == "--screenshot") {
      if (!value(text)) return fail("--screenshot needs PATH@SECONDS");
      auto at = text.rfind('@');
      ScreenshotRequest request;
      if (at == std::string::npos || at == 0 || !ParseNumber(text.substr(at + 1), request.seconds) ||
          request.seconds < 0) {
        return fail("--screenshot needs PATH@SECONDS, got '" + text + "'");
      }
      request.path = text.substr(0, at);
      options.screenshots.push_back(request);
    } else {
      return fail("unknown argument '" + arg + "'");
    }
  }
  // Checked after the loop so that the order of the two flags does not matter.
  if (options.frames && options.seconds) return fail("--frames and --seconds exclude each other");
  return {options, {}};
}

}  // namespace App
