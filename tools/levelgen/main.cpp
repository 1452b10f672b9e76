// levelgen: regenerates the level pack. Usage: levelgen pack <repository root>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "PackBuilder.h"
#include "Platform/Log.h"

namespace {

// Shows what the library logs, leaving out the shape mask's line per cell.
class ToolSink : public Platform::ILogSink {
 public:
  void Write(const Platform::LogLine& line) override {
    if (line.kind == Platform::LogKind::Info && std::string_view(line.message).starts_with("Pixel ")) return;
    std::fprintf(line.kind == Platform::LogKind::Info ? stdout : stderr, "[%s] %s\n", Platform::LogKindName(line.kind),
                 line.message.c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "pack") != 0) {
    std::fprintf(stderr, "usage: levelgen pack <repository root>\n");
    return 2;
  }
  Platform::Log::SetStderrEnabled(false);
  ToolSink sink;
  Platform::Log::AddSink(&sink);
  int status = 1;
  try {
    status = LevelGen::BuildPack(argv[2]) ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "levelgen: %s\n", e.what());
  }
  Platform::Log::RemoveSink(&sink);
  return status;
}
