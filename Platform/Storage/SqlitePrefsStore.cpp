// SQLite preference store: one table, cached prepared statements, WAL journal synced on every commit.
#include "Platform/Storage/SqlitePrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <system_error>
#include <utility>

#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/Storage/Files.h"

namespace Platform {
namespace {

// The exact text SQLite keeps in sqlite_master; a table that reads otherwise is not ours.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr int KIND_INT = 0;
constexpr int KIND_STRING = 1;
// A write of ours holds the lock for milliseconds; longer means another process keeps it.
constexpr int BUSY_TIMEOUT_MS = 1000;

// Files SQLite keeps next to the main file; they move aside with it, or a fresh store would replay a stale journal.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  return std::filesystem::path(file.string() + std::string(suffix));
}

bool PathExists(const std::filesystem::path& path) {
  std::error_code code;
  return std::filesystem::exists(std::filesystem::symlink_status(path, code));
}

bool IsBusy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Ok; Unavailable: the file may well be sound (locked, disk full, out of memory) and stays where it is;
// Broken: the file is not a sound store of ours and is moved aside.
enum class OpenOutcome { Ok, Unavailable, Broken };

OpenOutcome OutcomeOf(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
      return OpenOutcome::Unavailable;
    default:
      return OpenOutcome::Broken;
  }
}

// Text bound to a statement: SQLite reads a null pointer as NULL, so an empty view still points somewhere.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
  return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC) == SQLITE_OK;
}

// Leaves the statement reset and unbound however the use ends, so it is ready for the next call.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* _statement;
};

}  // namespace

// One open database with the statements every call uses, prepared once.
class SqlitePrefsStore::Connection {
 public:
  ~Connection() {
    for (sqlite3_stmt* statement : {_has, _getInt, _getString, _scanString, _set, _delete, _deleteAll}) sqlite3_finalize(statement);
    // Closing the last connection also folds the journal into the main file.
    sqlite3_close(_db);
  }

  // Opens and checks the file; `reason` says what was wrong when the answer is not Ok.
  static OpenOutcome Open(const std::filesystem::path& file, std::unique_ptr<Connection>* result, std::string* reason,
                          bool* created) {
    auto connection = std::make_unique<Connection>();
    const int code = sqlite3_open_v2(file.c_str(), &connection->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
      *reason = connection->_db ? sqlite3_errmsg(connection->_db) : sqlite3_errstr(code);
      return OutcomeOf(code);
    }
    sqlite3_extended_result_codes(connection->_db, 1);
    // Another process of ours may hold the write lock for a moment.
    sqlite3_busy_timeout(connection->_db, BUSY_TIMEOUT_MS);
    const OpenOutcome outcome = connection->Prepare(reason, created);
    if (outcome == OpenOutcome::Ok) *result = std::move(connection);
    return outcome;
  }

  bool Has(std::string_view key) {
    StatementUse use(_has);
    if (!BindText(_has, 1, key)) {
      Fail("read", key);
      return false;
    }
    const int code = sqlite3_step(_has);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) Fail("read", key);
    return false;
  }

  int GetInt(std::string_view key, int defaultValue) {
    StatementUse use(_getInt);
    if (!BindText(_getInt, 1, key)) {
      Fail("read", key);
      return defaultValue;
    }
    const int code = sqlite3_step(_getInt);
    if (code != SQLITE_ROW) {
      if (code != SQLITE_DONE) Fail("read", key);
      return defaultValue;
    }
    // A value that is no int (the file edited by hand) reads as absent.
    if (sqlite3_column_type(_getInt, 0) != SQLITE_INTEGER) return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(_getInt, 0);
    if (value < INT_MIN || value > INT_MAX) return defaultValue;
    return static_cast<int>(value);
  }

  std::string GetString(std::string_view key, std::string_view defaultValue) {
    std::string value(defaultValue);
    ReadString(_getString, key, [&](std::string_view text) { value.assign(text); });
    return value;
  }

  // A value of any size: found by a scan of the keys, since a seek through the key would read the whole of
  // each overflowing row it compares on the way, which reads a large value twice.
  void ReadLargeString(std::string_view key, const std::function<void(std::string_view)>& read) {
    if (!ReadString(_scanString, key, read)) read({});
  }

  // Hands `read` the stored text while the statement holds it; false, without calling it, when the key
  // holds no string.
  bool ReadString(sqlite3_stmt* statement, std::string_view key, const std::function<void(std::string_view)>& read) {
    StatementUse use(statement);
    if (!BindText(statement, 1, key)) {
      Fail("read", key);
      return false;
    }
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW) {
      if (code != SQLITE_DONE) Fail("read", key);
      return false;
    }
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const int size = sqlite3_column_bytes(statement, 0);
    read(text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view());
    return true;
  }

  void SetInt(std::string_view key, int value) {
    StatementUse use(_set);
    if (!BindText(_set, 1, key) || sqlite3_bind_int(_set, 2, KIND_INT) != SQLITE_OK ||
        sqlite3_bind_int64(_set, 3, value) != SQLITE_OK) {
      Fail("write", key);
      return;
    }
    if (sqlite3_step(_set) != SQLITE_DONE) Fail("write", key);
  }

  void SetString(std::string_view key, std::string_view value) {
    StatementUse use(_set);
    if (!BindText(_set, 1, key) || sqlite3_bind_int(_set, 2, KIND_STRING) != SQLITE_OK || !BindText(_set, 3, value)) {
      Fail("write", key);
      return;
    }
    if (sqlite3_step(_set) != SQLITE_DONE) Fail("write", key);
  }

  void Delete(std::string_view key) {
    StatementUse use(_delete);
    if (!BindText(_delete, 1, key) || sqlite3_step(_delete) != SQLITE_DONE) Fail("delete", key);
  }

  void DeleteAll() {
    StatementUse use(_deleteAll);
    if (sqlite3_step(_deleteAll) != SQLITE_DONE) {
      Log::Error(Format("Cannot delete all preferences: {0}", sqlite3_errmsg(_db)));
    }
  }

  void Checkpoint() {
    const int code = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (IsBusy(code)) {
      // Nothing is lost: the values stay in the journal until a later checkpoint.
      Log::Warning(Format("Preference checkpoint deferred: {0}", sqlite3_errmsg(_db)));
    } else if (code != SQLITE_OK) {
      Log::Error(Format("Preference checkpoint failed: {0}", sqlite3_errmsg(_db)));
    }
  }

 private:
  // Keys may be shown; values never are (some are tokens).
  void Fail(std::string_view action, std::string_view key) {
    Log::Error(Format("Cannot {0} preference \"{1}\": {2}", action, key, sqlite3_errmsg(_db)));
  }

  // Runs one set-up statement (not cached: each runs once per open) and hands every result row to `row`.
  template <typename Row>
  int Run(const char* sql, Row row) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
      while ((code = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
      if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
  }
  int Run(const char* sql) {
    return Run(sql, [](sqlite3_stmt*) {});
  }
  static std::string_view TextAt(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
  }

  OpenOutcome Failed(int code, std::string* reason, std::string_view what) {
    *reason = Format("{0}: {1}", what, sqlite3_errmsg(_db));
    return OutcomeOf(code);
  }

  // Checks first, without writing anything, so that a file found broken is moved aside exactly as it was;
  // only a sound store (or an empty file) is switched to WAL and given the table.
  OpenOutcome Prepare(std::string* reason, bool* created) {
    if (sqlite3_db_readonly(_db, "main") == 1) {
      *reason = "the file is read-only";
      return OpenOutcome::Broken;
    }
    // Closing would otherwise fold a broken store's journal into it and delete the journal.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first finding is enough to tell; a damaged file can list hundreds.
    std::string check;
    int code = Run("PRAGMA quick_check(1)", [&](sqlite3_stmt* row) {
      check = TextAt(row, 0).substr(0, 200);
      std::replace(check.begin(), check.end(), '\n', ' ');
    });
    if (code != SQLITE_OK) return Failed(code, reason, "integrity check");
    if (check != "ok") {
      *reason = Format("integrity check: {0}", check);
      return OpenOutcome::Broken;
    }
    bool empty = false;
    OpenOutcome outcome = CheckSchema(reason, &empty);
    if (outcome != OpenOutcome::Ok) return outcome;

    std::string mode;
    code = Run("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) { mode = TextAt(row, 0); });
    if (code != SQLITE_OK) return Failed(code, reason, "journal mode");
    if (mode != "wal") {
      *reason = Format("journal mode is {0}, not wal", mode);
      return OpenOutcome::Broken;
    }
    // FULL syncs the journal at every commit: a write that returned survives a power cut, not only a killed process.
    code = Run("PRAGMA synchronous=FULL");
    if (code != SQLITE_OK) return Failed(code, reason, "synchronous mode");

    if (empty) {
      outcome = CreateSchema(reason, created);
      if (outcome != OpenOutcome::Ok) return outcome;
    }
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&_has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&_getInt, "SELECT value FROM prefs WHERE key = ?1 AND kind = 0"},
        {&_getString, "SELECT value FROM prefs WHERE key = ?1 AND kind = 1"},
        {&_scanString, "SELECT value FROM prefs WHERE +key = ?1 AND kind = 1"},  // '+': no use of the key
        {&_set,
         "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM prefs"},
    };
    for (const auto& [slot, sql] : statements) {
      code = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
      if (code != SQLITE_OK) return Failed(code, reason, "prepare");
    }
    return OpenOutcome::Ok;
  }

  // Ok when the file holds our table at our version, or nothing at all (`empty`).
  OpenOutcome CheckSchema(std::string* reason, bool* empty) {
    int objects = 0;
    int code = Run("SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* row) { objects = sqlite3_column_int(row, 0); });
    if (code != SQLITE_OK) return Failed(code, reason, "schema check");
    *empty = objects == 0;
    if (*empty) return OpenOutcome::Ok;

    bool foundTable = false;
    std::string tableSql;
    code = Run("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", [&](sqlite3_stmt* row) {
      foundTable = true;
      tableSql = TextAt(row, 0);
    });
    if (code != SQLITE_OK) return Failed(code, reason, "schema check");
    int version = 0;
    code = Run("PRAGMA user_version", [&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); });
    if (code != SQLITE_OK) return Failed(code, reason, "schema check");
    if (!foundTable || tableSql != CREATE_TABLE) {
      *reason = "it holds no preference table of ours";
      return OpenOutcome::Broken;
    }
    if (version != SCHEMA_VERSION) {
      *reason = Format("schema version {0}, expected {1}", version, SCHEMA_VERSION);
      return OpenOutcome::Broken;
    }
    return OpenOutcome::Ok;
  }

  // In one write transaction that looks again, so two processes starting on one new file agree.
  OpenOutcome CreateSchema(std::string* reason, bool* created) {
    int code = Run("BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return Failed(code, reason, "schema creation");
    bool empty = false;
    OpenOutcome outcome = CheckSchema(reason, &empty);
    if (outcome == OpenOutcome::Ok && empty) {
      code = Run(CREATE_TABLE);
      if (code == SQLITE_OK) code = Run(Format("PRAGMA user_version = {0}", SCHEMA_VERSION).c_str());
      if (code == SQLITE_OK) code = Run("COMMIT");
      if (code != SQLITE_OK) outcome = Failed(code, reason, "schema creation");
      *created = code == SQLITE_OK;
    } else if (outcome == OpenOutcome::Ok) {
      code = Run("COMMIT");
      if (code != SQLITE_OK) outcome = Failed(code, reason, "schema creation");
    }
    if (outcome != OpenOutcome::Ok) Run("ROLLBACK");
    return outcome;
  }

  sqlite3* _db = nullptr;
  sqlite3_stmt* _has = nullptr;
  sqlite3_stmt* _getInt = nullptr;
  sqlite3_stmt* _getString = nullptr;
  sqlite3_stmt* _scanString = nullptr;
  sqlite3_stmt* _set = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
};

namespace {

// Renames the file and its companions aside; false (with `error`) when the main file could not be moved
// or a companion stays behind, since a fresh store must not start next to an old journal.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside, std::string* error) {
  std::error_code code;
  if (PathExists(file)) {
    std::filesystem::rename(file, aside, code);
    if (code) {
      *error = Format("cannot rename {0} to {1}: {2}", file.string(), aside.string(), code.message());
      return false;
    }
  }
  for (const char* suffix : COMPANION_SUFFIXES) {
    const auto companion = WithSuffix(file, suffix);
    if (!PathExists(companion)) continue;
    std::filesystem::rename(companion, WithSuffix(aside, suffix), code);
    if (code) {
      *error = Format("cannot rename {0}: {1}", companion.string(), code.message());
      return false;
    }
  }
  SyncFolder(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
  return true;
}

// SQLite deletes the journal of an empty or missing main file when it opens it; such a journal may hold
// every committed value, so it is moved aside before SQLite sees it.
// An empty main file next to a rollback journal alone is a first write killed before it landed: the journal
// holds no page of anything committed and SQLite discards it. A write-ahead log always follows a written
// header, so next to an empty or missing file it is a store whose main file was lost.
bool JournalWithoutDatabase(const std::filesystem::path& file) {
  if (PathExists(WithSuffix(file, "-wal"))) {
    std::error_code code;
    return !PathExists(file) ||
           (std::filesystem::is_regular_file(file, code) && std::filesystem::file_size(file, code) == 0 && !code);
  }
  return !PathExists(file) && PathExists(WithSuffix(file, "-journal"));
}

// The store holds tokens: its file is the owner's alone. SQLite gives its journal files the main file's
// mode, so the main file is made (empty, which SQLite takes as a new store) with that mode before SQLite opens it.
void MakeOwnerOnly(const std::filesystem::path& file) {
  if (!PathExists(file)) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  ::chmod(file.c_str(), 0600);
  for (const char* suffix : COMPANION_SUFFIXES) {
    const auto companion = WithSuffix(file, suffix);
    if (PathExists(companion)) ::chmod(companion.c_str(), 0600);
  }
}

bool AnyFileExists(const std::filesystem::path& file) {
  if (PathExists(file)) return true;
  for (const char* suffix : COMPANION_SUFFIXES) {
    if (PathExists(WithSuffix(file, suffix))) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& file) {
  const auto inMemory = [&](std::string_view why) {
    Log::Error(Format("Preference store {0} {1}; keeping preferences in memory for this run only.", file.string(), why));
    return std::make_unique<SqlitePrefsStore>(Token{}, file, nullptr);
  };

  std::error_code code;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
  if (code) return inMemory(Format("cannot be made: cannot create folder {0}: {1}", file.parent_path().string(), code.message()));

  std::unique_ptr<Connection> connection;
  std::string reason;
  bool created = false;
  OpenOutcome outcome = OpenOutcome::Broken;
  if (JournalWithoutDatabase(file)) {
    reason = "a journal without its database";
  } else {
    MakeOwnerOnly(file);
    outcome = Connection::Open(file, &connection, &reason, &created);
  }
  if (outcome == OpenOutcome::Unavailable) {
    // Locked by another process, disk full, out of memory: the file may be sound, so it stays where it is.
    return inMemory(Format("cannot be opened now ({0})", reason));
  }
  if (outcome == OpenOutcome::Broken) {
    if (!AnyFileExists(file)) return inMemory(Format("cannot be made ({0})", reason));
    const auto aside = AsideName(file, UtcStamp(std::time(nullptr)));
    std::string moveError;
    if (!MoveAside(file, aside, &moveError)) {
      return inMemory(Format("cannot be used ({0}) and cannot be moved aside ({1})", reason, moveError));
    }
    Log::Error(Format("Preference store {0} cannot be used ({1}); moved it aside to {2} and made a new store.",
                      file.string(), reason, aside.string()));
    reason.clear();
    MakeOwnerOnly(file);
    outcome = Connection::Open(file, &connection, &reason, &created);
    if (outcome != OpenOutcome::Ok) return inMemory(Format("cannot be made ({0})", reason));
  }
  // A new file's folder entry is synced too, or a power cut could lose the whole store.
  if (created) SyncFolder(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
  return std::make_unique<SqlitePrefsStore>(Token{}, file, std::move(connection));
}

std::filesystem::path SqlitePrefsStore::AsideName(const std::filesystem::path& file, std::string_view stamp) {
  const std::string base = file.string() + ".corrupt-" + std::string(stamp);
  const auto taken = [](const std::filesystem::path& candidate) {
    if (PathExists(candidate)) return true;
    for (const char* suffix : COMPANION_SUFFIXES) {
      if (PathExists(WithSuffix(candidate, suffix))) return true;
    }
    return false;
  };
  std::filesystem::path candidate(base);
  for (int counter = 2; taken(candidate); ++counter) candidate = base + "-" + std::to_string(counter);
  return candidate;
}

std::string SqlitePrefsStore::UtcStamp(std::time_t time) {
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  const std::size_t size = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, size);
}

SqlitePrefsStore::SqlitePrefsStore(Token, std::filesystem::path file, std::unique_ptr<Connection> connection)
    : _file(std::move(file)), _connection(std::move(connection)) {}

SqlitePrefsStore::~SqlitePrefsStore() = default;

bool SqlitePrefsStore::HasKey(std::string_view key) {
  return _connection ? _connection->Has(key) : _fallback.HasKey(key);
}

int SqlitePrefsStore::GetInt(std::string_view key, int defaultValue) {
  return _connection ? _connection->GetInt(key, defaultValue) : _fallback.GetInt(key, defaultValue);
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
  _connection ? _connection->SetInt(key, value) : _fallback.SetInt(key, value);
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
  return _connection ? _connection->GetString(key, defaultValue) : _fallback.GetString(key, defaultValue);
}

void SqlitePrefsStore::ReadString(std::string_view key, const std::function<void(std::string_view)>& read) {
  _connection ? _connection->ReadLargeString(key, read) : _fallback.ReadString(key, read);
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
  _connection ? _connection->SetString(key, value) : _fallback.SetString(key, value);
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
  _connection ? _connection->Delete(key) : _fallback.DeleteKey(key);
}

void SqlitePrefsStore::DeleteAll() { _connection ? _connection->DeleteAll() : _fallback.DeleteAll(); }

void SqlitePrefsStore::Save() { _connection ? _connection->Checkpoint() : _fallback.Save(); }

}  // namespace Platform
