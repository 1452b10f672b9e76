// The record of what the game reported to a simulated SDK: one JSON object a line in a file of the data
// folder, each with a sequence number and its kind, flushed line by line so a person can follow it live.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "Platform/Json/Json.h"

namespace Platform::Sdk {

class JsonLinesLog {
 public:
  // `folder` is asked at the first write, so a data folder chosen after construction is followed;
  // `title` names the log in its error line ("Analytics log").
  JsonLinesLog(std::function<std::filesystem::path()> folder, std::string fileName, std::string title);
  ~JsonLinesLog();
  JsonLinesLog(const JsonLinesLog&) = delete;
  JsonLinesLog& operator=(const JsonLinesLog&) = delete;

  const std::string& FileName() const { return _fileName; }

  // Writes {"seq": n, "kind": kind, ...fields}. Sequence numbers go on from the last line already in the
  // file. A file that cannot be written logs one error and the line is lost; later lines try again.
  void Append(std::string_view kind, const Json::Value& fields);

  // The last sequence number given out, 0 before any.
  std::int64_t LastSequence() const;

 private:
  bool Open();
  void Close();
  void Failed(const std::string& reason);

  mutable std::mutex _mutex;
  std::function<std::filesystem::path()> _folder;
  std::string _fileName;
  std::string _title;
  std::FILE* _file = nullptr;
  bool _resumed = false;
  bool _reportedFailure = false;
  std::int64_t _sequence = 0;
};

}  // namespace Platform::Sdk
