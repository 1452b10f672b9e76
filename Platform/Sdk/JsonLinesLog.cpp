// Appending JSON lines to a simulated SDK's log file.
#include "Platform/Sdk/JsonLinesLog.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "Platform/Format.h"
#include "Platform/Log.h"

namespace Platform::Sdk {
namespace {

// Only the file's tail is read to go on numbering: a log grows for the life of the installation.
constexpr std::streamoff TAIL_BYTES = 64 * 1024;

struct Tail {
  std::int64_t lastSequence = 0;
  bool endsMidLine = false;
};

// Finds the last sequence number by walking lines backwards from the end of the file. A missing or
// empty file gives 0, so numbering starts at 1.
Tail ReadTail(const std::filesystem::path& file) {
  Tail tail;
  std::ifstream in(file, std::ios::binary);
  if (!in) return tail;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0) return tail;
  const std::streamoff start = size > TAIL_BYTES ? size - TAIL_BYTES : 0;
  std::string text(static_cast<std::size_t>(size - start), '\0');
  in.seekg(start);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // The read may return less than asked for, and the unread rest would otherwise stay as zero
  // bytes and be parsed.
  text.resize(static_cast<std::size_t>(in.gcount()));
  tail.endsMidLine = !text.empty() && text.back() != '\n';
  // The newest numbered line wins; a cut or foreign line is passed over.
  std::size_t end = text.size();
  while (end > 0) {
    // With "a\nb\n" the first pass has end 4 and finds the newline at 3, an empty line; the next
    // has end 3, finds the newline at 1 and takes "b". Since begin is below end, each pass moves
    // back.
    const std::size_t begin = text.rfind('\n', end - 1);
    const std::size_t lineStart = begin == std::string::npos ? 0 : begin + 1;
    const std::string_view line(text.data() + lineStart, end - lineStart);
    // When the read starts inside the file, its first line may have lost its beginning, so it is
    // skipped.
    if (!line.empty() && (lineStart > 0 || start == 0)) {
      auto json = Json::Parse(line, nullptr, Json::Limits{static_cast<std::size_t>(TAIL_BYTES), 64});
      if (json && json->is_object()) {
        const auto seq = json->find("seq");
        if (seq != json->end() && seq->is_number_integer()) {
          tail.lastSequence = seq->get<std::int64_t>();
          return tail;
        }
      }
    }
    if (begin == std::string::npos) break;
    end = begin;
  }
  return tail;
}

}  // namespace

JsonLinesLog::JsonLinesLog(std::function<std::filesystem::path()> folder, std::string fileName, std::string title)
    : _folder(std::move(folder)), _fileName(std::move(fileName)), _title(std::move(title)) {}

JsonLinesLog::~JsonLinesLog() { Close(); }

void JsonLinesLog::Append(std::string_view kind, const Json::Value& fields) {
  std::lock_guard lock(_mutex);
  if (!_file && !Open()) return;
  Json::Value line = Json::Value::object();
  line["seq"] = _sequence + 1;
  line["kind"] = kind;
  if (fields.is_object()) {
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  }
  const std::string text = Json::Dump(line) + "\n";
  if (std::fwrite(text.data(), 1, text.size(), _file) != text.size() || std::fflush(_file) != 0) {
    Failed(std::strerror(errno));
    // Closing makes the next Append reopen the file, where Open ends the half-written line. The
    // number was not counted, so the next line takes it.
    Close();
    return;
  }
  ++_sequence;
}

std::int64_t JsonLinesLog::LastSequence() const {
  std::lock_guard lock(_mutex);
  return _sequence;
}

bool JsonLinesLog::Open() {
  // Runs with _mutex held by Append, so the folder function must not call back into this log.
  const auto folder = _folder();
  const auto path = folder / _fileName;
  std::error_code code;
  // The error code is not read here: if the folder is missing, fopen fails and reports it.
  std::filesystem::create_directories(folder, code);
  const Tail tail = ReadTail(path);
  // Only the first open takes the number from the file; a reopen after a failed write keeps the
  // count in memory.
  if (!_resumed) {
    _sequence = tail.lastSequence;
    _resumed = true;
  }
  _file = std::fopen(path.c_str(), "ab");
  if (!_file) {
    Failed(Format("{0}: {1}", path.string(), std::strerror(errno)));
    return false;
  }
  // A line cut short by a crash is ended, so the next line stays readable on its own.
  if (tail.endsMidLine && (std::fputc('\n', _file) == EOF || std::fflush(_file) != 0)) {
    Failed(std::strerror(errno));
    Close();
    return false;
  }
  return true;
}

void JsonLinesLog::Close() {
  if (_file) std::fclose(_file);
  _file = nullptr;
}

void JsonLinesLog::Failed(const std::string& reason) {
  if (_reportedFailure) return;
  _reportedFailure = true;
  Log::Error(Format("{0} cannot be written ({1}); reports are not recorded", _title, reason));
}

}  // namespace Platform::Sdk
