// The record of what the game reported: one JSON object a line in analytics.jsonl in the data folder,
// each with a sequence number and its kind, flushed line by line so a person can follow it live.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>

#include "Platform/Json/Json.h"

namespace Platform::Sdk::Analytics {

class AnalyticsLog {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";

  // `folder` is asked at the first write, so a data folder chosen after construction is followed.
  explicit AnalyticsLog(std::function<std::filesystem::path()> folder);
  ~AnalyticsLog();
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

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
  std::FILE* _file = nullptr;
  bool _resumed = false;
  bool _reportedFailure = false;
  std::int64_t _sequence = 0;
};

}  // namespace Platform::Sdk::Analytics
