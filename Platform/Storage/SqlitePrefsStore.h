// The preference store on an SQLite file: every write committed at once, a broken file moved aside.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Storage/IPrefsStore.h"
#include "Platform/Storage/MemoryPrefsStore.h"

namespace Platform {

// For the frame thread only: its prepared statements are shared by every call.
class SqlitePrefsStore : public IPrefsStore {
  struct Token {};
  class Connection;

 public:
  static constexpr int SCHEMA_VERSION = 1;

  // Opens or makes the store, creating folders as needed. A file that cannot be opened or is not a sound
  // store of ours is renamed to "<name>.corrupt-<UTC stamp>" (never deleted) and a new one is made; when
  // not even that works the answer keeps its values in memory for this run. Never fails, never throws.
  static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file);

  // The name a broken file is moved to: "<file>.corrupt-<stamp>", with "-2", "-3"... when that is taken.
  static std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view stamp);
  // "20261227T132501Z".
  static std::string UtcStamp(std::time_t time);

  SqlitePrefsStore(Token, std::filesystem::path file, std::unique_ptr<Connection> connection);
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  bool HasKey(std::string_view key) override;
  int GetInt(std::string_view key, int defaultValue = 0) override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  // Reads the value where SQLite holds it; meant for large values (it scans the keys).
  void ReadString(std::string_view key, const std::function<void(std::string_view)>& read) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Folds the journal into the main file.
  void Save() override;

  // False when the file could not be used and values last only as long as this process.
  bool IsPersistent() const override { return _connection != nullptr; }
  const std::filesystem::path& File() const { return _file; }

 private:
  std::filesystem::path _file;
  std::unique_ptr<Connection> _connection;
  MemoryPrefsStore _fallback;  // used only when there is no connection
};

}  // namespace Platform
