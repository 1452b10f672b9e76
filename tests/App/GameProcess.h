// GameProcess: the real binary for the app tests: starting it, its standard output and event lines, and its
// screenshots read back as pixels with colour checks in reference units from the screen's centre.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <glm/glm.hpp>

namespace AppTests {

inline const std::filesystem::path BINARY = std::filesystem::path(TOLPA_BUILD_ASSETS).parent_path() / "tolpa";

// Seconds into a run: the loading scene lets the main scene in at 6 s, whose menu shows at once; a new
// player's first level (or one started from the menu at once) is in play after the loading panel's half
// second, and the board's camera has zoomed in 2.5 s after that.
inline constexpr double MAIN_SCENE_AT = 6.0;
inline constexpr double FIRST_LEVEL_AT = 6.5;
inline constexpr double BOARD_SETTLED_AT = FIRST_LEVEL_AT + 3;
// The home path's play control in window pixels (top-left origin): 800 reference units below the centre.
inline constexpr float PLAY_X = 360;
inline constexpr float PLAY_Y = 640 + 800 * 720 / 1080.0f;

// From this level number on (remote "minimum_level_for_banner" in assets/settings/RemoteValues.json) the
// banner shows, 150 reference units tall at the bottom, and the game's canvases fit into the window above
// it: a point of theirs (reference units from their centre, y up) in window pixels (top-left origin).
inline constexpr int BANNER_FROM_LEVEL = 5;
inline glm::vec2 WindowPoint(glm::vec2 reference, bool bannerShown) {
  constexpr float WIDTH = 720, HEIGHT = 1280, BANNER = 150 * WIDTH / 1080;
  const float area = bannerShown ? HEIGHT - BANNER : HEIGHT;
  const float scale = std::min(WIDTH / 1080, area / 1920);
  return {WIDTH / 2 + reference.x * scale, area / 2 - reference.y * scale};
}

// Starts the binary with the arguments (in `workingDir` when given); its stdout goes to `output` (or nowhere
// when -1), its stderr nowhere.
inline pid_t StartGame(const std::vector<std::string>& args, int output = -1, const std::filesystem::path& workingDir = {}) {
  std::vector<char*> argv{const_cast<char*>(BINARY.c_str())};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(output >= 0 ? output : quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    if (!workingDir.empty() && ::chdir(workingDir.c_str()) != 0) ::_exit(126);
    ::execv(BINARY.c_str(), argv.data());
    ::_exit(127);
  }
  return child;
}

// The exit status; -1 when the process did not exit by itself.
inline int WaitForGame(pid_t child) {
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs the binary to its end with its output dropped; answers its exit status.
inline int RunQuietly(const std::vector<std::string>& args) { return WaitForGame(StartGame(args)); }

// Runs the binary; answers its standard output ("" when it did not exit with 0).
inline std::string RunGame(const std::vector<std::string>& args, const std::filesystem::path& workingDir = {}) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = StartGame(args, fds[1], workingDir);
  ::close(fds[1]);
  std::string output;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
  ::close(fds[0]);
  return WaitForGame(child) == 0 ? output : std::string();
}

// The lines "event: <name> ..." of the output, in order.
inline std::vector<std::string> EventLines(const std::string& output, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("event: " + name + " ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

struct Rgb {
  std::uint8_t r, g, b;
};
using PixelTest = std::function<bool(Rgb)>;

// A screenshot of the window (720 x 1280) in RGB, top row first.
class Screenshot {
 public:
  static constexpr float SCALE = 720 / 1080.0f;  // window pixels per reference unit

  static std::optional<Screenshot> Load(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Screenshot shot;
    shot.width = rgba->w;
    shot.height = rgba->h;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
      for (int x = 0; x < rgba->w; ++x) {
        const std::uint8_t* p = pixels + y * rgba->pitch + x * 4;
        shot.rgb.push_back({p[0], p[1], p[2]});
      }
    }
    SDL_FreeSurface(rgba);
    return shot;
  }
  // The share of the square of `half` pixels each way round the reference point (y up) whose pixels pass.
  float Share(float x, float y, int half, const PixelTest& test) const {
    const int cx = static_cast<int>(width / 2.0f + x * SCALE);
    const int cy = static_cast<int>(height / 2.0f - y * SCALE);
    int all = 0, passed = 0;
    for (int py = cy - half; py <= cy + half; ++py) {
      for (int px = cx - half; px <= cx + half; ++px) {
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        ++all;
        passed += test(rgb[static_cast<std::size_t>(py * width + px)]) ? 1 : 0;
      }
    }
    return all ? static_cast<float>(passed) / static_cast<float>(all) : 0.0f;
  }

  // Share round a window point (top-left origin, pixels) rather than a reference point.
  float ShareAtPixel(int x, int y, int half, const PixelTest& test) const {
    return Share((x - width / 2.0f) / SCALE, (height / 2.0f - y) / SCALE, half, test);
  }

  int width = 0;
  int height = 0;
  std::vector<Rgb> rgb;
};

}  // namespace AppTests
