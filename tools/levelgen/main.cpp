// levelgen: the level pack's tool.
//   levelgen pack <repository root>      regenerates the pack (levels, Database, generator settings)
//   levelgen settings <repository root>  rewrites only the shape pictures and the generator settings
//   levelgen preview <repository root>   prints the cells each generator configuration's shape selects
//   levelgen check <repository root>     runs the database's pattern test, smoke test and analysis
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "PackBuilder.h"
#include "PackChecks.h"
#include "Platform/Log.h"

namespace {

// Shows what the library logs, leaving out the shape mask's line per cell.
class ToolSink : public Platform::ILogSink {
 public:
  void Write(const Platform::LogLine& line) override {
    if (line.kind == Platform::LogKind::Info && std::string_view(line.message).starts_with("Pixel ")) return;
    std::fprintf(line.kind == Platform::LogKind::Info ? stdout : stderr, "[%s] %s\n", Platform::LogKindName(line.kind),
                 line.message.c_str());
    std::fflush(line.kind == Platform::LogKind::Info ? stdout : stderr);
  }
};

int Usage() {
  std::fprintf(stderr, "usage: levelgen pack|settings|preview|check <repository root>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string_view command = argv[1];
  Platform::Log::SetStderrEnabled(false);
  ToolSink sink;
  Platform::Log::AddSink(&sink);
  int status = 1;
  try {
    if (command == "pack") {
      status = LevelGen::BuildPack(argv[2]) ? 0 : 1;
    } else if (command == "settings") {
      status = LevelGen::WriteGeneratorSettings(argv[2]) ? 0 : 1;
    } else if (command == "preview") {
      status = LevelGen::PreviewGeneratorSettings(argv[2]) ? 0 : 1;
    } else if (command == "check") {
      status = LevelGen::CheckPack(argv[2]) ? 0 : 1;
    } else {
      status = Usage();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "levelgen: %s\n", e.what());
  }
  Platform::Log::RemoveSink(&sink);
  return status;
}
