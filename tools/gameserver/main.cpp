// gameserver: runs the local stand-in for the studio's game server until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/gameserver/LocalGameServer.h"

namespace {

// Written by the signal handler and polled by the loop in main. A handler may do very little
// safely in C++, so OnSignal only sets this flag, and the stopping and printing happen on the main
// thread.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

const char* USAGE =
    "usage: gameserver [--host ADDRESS] [--port N] [--db FILE] [--cert FILE --key FILE] [--access-token-seconds N]\n"
    "  A local stand-in for the studio's game server, for running and testing the game's client.\n"
    "  Listens on loopback only (default 127.0.0.1:8787); profiles live in FILE (default gameserver.sqlite).\n"
    "  Faults: POST /_control/faults {\"targetContains\",\"status\",\"delayMs\",\"body\",\"headers\",\"drop\",\"times\"};\n"
    "  POST /_control/expire-tokens.\n";

// Takes a whole decimal number from 0 to 1'000'000'000 and leaves `out` alone otherwise, so a
// default survives a bad value. "80x" fails because the parse ends at the 'x'. A number too big
// for long comes back as LONG_MAX and fails the upper bound.
bool Number(const std::string& text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0 || value > 1'000'000'000) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  GameServerTool::ServerOptions options;
  options.port = 8787;
  options.database = "gameserver.sqlite";
  options.quiet = false;
  // An option without its value, or with a number that Number refuses, matches no branch and ends
  // in the last one, which names the option and exits with 2.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::printf("%s", USAGE);
      return 0;
    } else if (arg == "--host" && hasValue) {
      options.host = argv[++i];
    } else if (arg == "--port" && hasValue && Number(argv[i + 1], options.port)) {
      ++i;
    } else if (arg == "--db" && hasValue) {
      options.database = argv[++i];
    } else if (arg == "--cert" && hasValue) {
      options.certFile = argv[++i];
    } else if (arg == "--key" && hasValue) {
      options.keyFile = argv[++i];
    } else if (arg == "--access-token-seconds" && hasValue && Number(argv[i + 1], options.accessTokenSeconds)) {
      ++i;
    } else {
      std::fprintf(stderr, "gameserver: bad argument '%s'\n%s", arg.c_str(), USAGE);
      return 2;
    }
  }
  if (options.certFile.empty() != options.keyFile.empty()) {
    std::fprintf(stderr, "gameserver: --cert and --key go together\n");
    return 2;
  }
  GameServerTool::LocalGameServer server(options);
  std::string error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "gameserver: %s\n", error.c_str());
    return 1;
  }
  // Installed only after Start has succeeded, so until then Ctrl+C ends the process in the default
  // way.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("gameserver: listening on %s (profiles in %s); Ctrl+C stops it\n", server.BaseUrl().c_str(),
              options.database.string().c_str());
  // Output to a pipe or file is normally held in a buffer; the flush lets a waiting script see the
  // address while the server still runs.
  std::fflush(stdout);
  while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  std::printf("gameserver: stopped\n");
  return 0;
}
