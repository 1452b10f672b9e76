// Reading back a JSON-lines log (analytics.jsonl, attribution.jsonl): one parsed value a line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Storage/TempFolder.h"

namespace TestSupport {

// Every ended line of the file, parsed; a line that is not JSON reads as the text "<not json>".
inline std::vector<Platform::Json::Value> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<Platform::Json::Value> lines;
  const std::string text = StorageTests::ReadBytes(file);
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    auto line = Platform::Json::Parse(std::string_view(text).substr(start, end - start));
    lines.push_back(line ? *line : Platform::Json::Value("<not json>"));
  }
  return lines;
}

}  // namespace TestSupport
