// The executable's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace App {

struct ScreenshotRequest {
  std::string path;
  double seconds = 0;
};

struct CommandLine {
  bool headless = false;
  bool dev = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  double fixedDt = 1.0 / 60.0;
  std::string dataDir;
  std::string inputScript;
  std::string remoteValues;
  std::string server;  // the game server's base URL for this run (the local server, for one)
  bool cloudSave = false;  // save in cloud mode: the preference store and the cloud profile
  std::vector<ScreenshotRequest> screenshots;
  int autoPlayLevels = 0;  // with --dev: automatic play on each of this many levels
  bool help = false;
};

struct ParseResult {
  std::optional<CommandLine> options;
  std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace App
