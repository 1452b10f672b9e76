// SQLite storage of the local game server; every statement is prepared and bound, never built from input.
#include "tools/gameserver/ServerStore.h"

#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <initializer_list>
#include <variant>

namespace GameServerTool {
namespace {

using Bound = std::variant<std::string, std::int64_t, std::nullptr_t>;

// The token's SHA-256 as 64 lowercase hex digits, high half of each byte first: byte 0xA7 becomes
// "a7". StoreToken, TokenUser and RevokeToken must all use this same form, or stored tokens are no
// longer found.
std::string Digest(const std::string& token) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
  static const char* hex = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : digest) {
    text += hex[byte >> 4];
    text += hex[byte & 15];
  }
  return text;
}

// A NULL column comes back as an empty string; use ColumnOptional where the two must stay apart.
// The text is fetched before its byte count, so the count is that of the UTF-8 form, and taking
// the length from SQLite keeps embedded zero bytes.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

std::optional<std::string> ColumnOptional(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::nullopt;
  return ColumnText(statement, column);
}

// Runs one statement with its values bound; `row` sees each result row.
bool Run(sqlite3* db, const char* sql, std::initializer_list<Bound> values,
         const std::function<void(sqlite3_stmt*)>& row = {}) {
  sqlite3_stmt* statement = nullptr;
  // Only the first statement in `sql` is compiled, so each call carries exactly one.
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
  // SQLite numbers parameters from 1, so the first value in the list is ?1. A parameter may appear
  // several times in the SQL and is still bound once.
  int index = 1;
  for (const Bound& value : values) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      // SQLITE_TRANSIENT makes SQLite take its own copy, so the statement doesn't depend on the
      // lifetime of the bound string.
      sqlite3_bind_text(statement, index, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
      sqlite3_bind_int64(statement, index, *number);
    } else {
      sqlite3_bind_null(statement, index);
    }
    ++index;
  }
  int code;
  // Column data belongs to the statement and is valid only until the next step, so `row` must copy
  // what it wants to keep.
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    if (row) row(statement);
  }
  sqlite3_finalize(statement);
  // True means the statement ran to its end, not that it touched a row: an UPDATE that matches
  // nothing also ends in SQLITE_DONE. Callers that care look at sqlite3_changes as well.
  return code == SQLITE_DONE;
}

Bound OptionalText(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return *text;
}

// ReadProfile reads these by position, so a column added or moved here needs the same change in
// its indexes 0 to 9.
constexpr const char* PROFILE_COLUMNS =
    "id, package, alias, fb_id, apple_id, device_id, attribution_id, level, score, document";

Profile ReadProfile(sqlite3_stmt* statement) {
  Profile profile;
  profile.id = ColumnText(statement, 0);
  profile.package = ColumnText(statement, 1);
  profile.alias = ColumnText(statement, 2);
  profile.fbId = ColumnOptional(statement, 3);
  profile.appleId = ColumnOptional(statement, 4);
  profile.deviceId = ColumnText(statement, 5);
  profile.attributionId = ColumnText(statement, 6);
  profile.level = sqlite3_column_int(statement, 7);
  profile.score = sqlite3_column_int(statement, 8);
  // With exceptions turned off, text that doesn't parse gives a discarded value rather than a
  // throw. That value, like an array or a number, is then replaced by an empty object, so ToJson
  // can rely on having keys to walk.
  profile.document = Json::parse(ColumnText(statement, 9), nullptr, false);
  if (!profile.document.is_object()) profile.document = Json::object();
  return profile;
}

// Eight characters from a 32-letter alphabet that leaves out I, O, 0 and 1, which are easily
// confused. As 256 is a multiple of 32, the remainder favours no letter: byte 71 gives 71 % 32 =
// 7, an "H". Uniqueness isn't checked here; the UNIQUE alias column does that when Create inserts.
std::string RandomAlias() {
  static const char* letters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  unsigned char bytes[8];
  RAND_bytes(bytes, sizeof bytes);
  std::string alias;
  for (unsigned char byte : bytes) alias += letters[byte % 32];
  return alias;
}

}  // namespace

// Builds the JSON form from the id, alias and linked accounts plus the whole document. Package,
// device id, attribution id, level and score appear only if the document itself holds them.
Json Profile::ToJson() const {
  Json out = Json::object();
  out["_id"] = Json{{"$oid", id}};
  out["Alias"] = alias;
  out["FbId"] = fbId ? Json(*fbId) : Json(nullptr);
  out["AppleId"] = appleId ? Json(*appleId) : Json(nullptr);
  // Copied last, so a document key with the same name as one set above wins: a document with its
  // own "Alias" replaces the column's value in the output.
  for (auto it = document.begin(); it != document.end(); ++it) out[it.key()] = it.value();
  return out;
}

// Returns two characters per byte, so RandomHex(12) is 24 characters long.
std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  RAND_bytes(buffer.data(), static_cast<int>(buffer.size()));
  static const char* hex = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : buffer) {
    text += hex[byte >> 4];
    text += hex[byte & 15];
  }
  return text;
}

// Whole seconds in UTC with fixed-width fields, so comparing two such strings as text also
// compares them in time. Two calls within one second return the same string.
std::string UtcNowIso() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// For fixed SQL without values or result rows. It takes no lock itself; Open and RevokeAllTokens
// call it with _mutex already held.
bool ServerStore::Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Must succeed before the other methods are used, since they all work on _db. An empty path gives
// a private in-memory database that vanishes when the connection closes.
bool ServerStore::Open(const std::filesystem::path& file, std::string* error) {
  std::lock_guard lock(_mutex);
  const std::string name = file.empty() ? std::string(":memory:") : file.string();
  if (sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, which is where the message comes
    // from; the destructor closes that handle. It is null only when SQLite couldn't allocate one.
    if (error) *error = _db ? sqlite3_errmsg(_db) : "cannot open the database";
    return false;
  }
  // If another connection holds the file's lock, a statement retries for up to 1000 ms before it
  // fails as busy.
  sqlite3_busy_timeout(_db, 1000);
  // The chain stops at the first failure, so the message read below belongs to the statement that
  // failed. IF NOT EXISTS keeps the data of an existing file, but also leaves its tables as they
  // are: a column added here doesn't reach a database made earlier.
  const bool ok =
      Exec("PRAGMA journal_mode=WAL") &&
      Exec("CREATE TABLE IF NOT EXISTS profiles (id TEXT PRIMARY KEY, package TEXT NOT NULL, alias TEXT NOT NULL UNIQUE,"
           " fb_id TEXT, apple_id TEXT, device_id TEXT NOT NULL, attribution_id TEXT NOT NULL, level INTEGER NOT NULL,"
           " score INTEGER NOT NULL, document TEXT NOT NULL, created INTEGER NOT NULL)") &&
      Exec("CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, kind INTEGER NOT NULL, user_id TEXT NOT NULL,"
           " expires INTEGER NOT NULL)") &&
      Exec("CREATE TABLE IF NOT EXISTS friend_requests (id TEXT PRIMARY KEY, from_user TEXT NOT NULL,"
           " to_user TEXT NOT NULL, sent_at TEXT NOT NULL, status INTEGER NOT NULL)") &&
      Exec("CREATE TABLE IF NOT EXISTS friends (user_id TEXT NOT NULL, friend_id TEXT NOT NULL,"
           " PRIMARY KEY (user_id, friend_id))") &&
      Exec("CREATE TABLE IF NOT EXISTS facebook_friends (fb_id TEXT PRIMARY KEY, list TEXT NOT NULL)") &&
      Exec("CREATE TABLE IF NOT EXISTS cards (transaction_id TEXT PRIMARY KEY, from_user TEXT NOT NULL,"
           " to_user TEXT NOT NULL, card_id INTEGER NOT NULL, set_id INTEGER NOT NULL, expiry TEXT, status TEXT NOT NULL,"
           " sent_at TEXT NOT NULL, claimed_at TEXT)");
  if (!ok && error) *error = sqlite3_errmsg(_db);
  return ok;
}

ServerStore::~ServerStore() {
  // Run finalizes its statement before returning, so none is left to keep the connection from
  // closing.
  if (_db) sqlite3_close(_db);
}

// Takes no lock, because FindBy takes it.
std::optional<Profile> ServerStore::FindById(const std::string& package, const std::string& id) {
  return FindBy(package, "id", id);
}

std::optional<Profile> ServerStore::FindBy(const std::string& package, const std::string& column, const std::string& value) {
  // The column comes from our own fixed list, never from a request.
  static const char* const allowed[] = {"id", "device_id", "attribution_id", "alias", "fb_id", "apple_id"};
  // A column name can't be bound as a parameter and has to be joined into the SQL, so anything
  // outside the list is turned away before the text is built.
  bool known = false;
  for (const char* name : allowed) known = known || column == name;
  if (!known) return std::nullopt;
  std::lock_guard lock(_mutex);
  std::optional<Profile> found;
  // Several profiles may share a device id, for instance; the one created first is returned. A
  // NULL fb_id or apple_id equals no value, so unlinked profiles never match on those columns.
  const std::string sql = std::string("SELECT ") + PROFILE_COLUMNS + " FROM profiles WHERE package = ?1 AND " + column +
                          " = ?2 ORDER BY created LIMIT 1";
  Run(_db, sql.c_str(), {package, value}, [&](sqlite3_stmt* row) { found = ReadProfile(row); });
  return found;
}

std::vector<Profile> ServerStore::AllProfiles(const std::string& package) {
  std::lock_guard lock(_mutex);
  std::vector<Profile> all;
  const std::string sql = std::string("SELECT ") + PROFILE_COLUMNS + " FROM profiles WHERE package = ?1 ORDER BY created";
  Run(_db, sql.c_str(), {package}, [&](sqlite3_stmt* row) { all.push_back(ReadProfile(row)); });
  return all;
}

// Fills in the id and alias of the caller's profile, overwriting what was there. `created` is a
// running number, not a time: with 1, 2 and 5 stored the next is 6, and an empty table starts at
// 1. FindBy and AllProfiles sort by it.
bool ServerStore::Create(Profile& profile) {
  std::lock_guard lock(_mutex);
  profile.id = RandomHex(12);
  // Aliases are unique across all packages, so a clash makes the insert fail and the next round
  // draws a new one; the id stays the same. After eight failed inserts the result is false, with
  // the last alias left in the profile.
  for (int attempt = 0; attempt < 8; ++attempt) {
    profile.alias = RandomAlias();
    if (Run(_db,
            "INSERT INTO profiles (id, package, alias, fb_id, apple_id, device_id, attribution_id, level, score, document,"
            " created) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, (SELECT coalesce(max(created), 0) + 1 FROM profiles))",
            {profile.id, profile.package, profile.alias, OptionalText(profile.fbId), OptionalText(profile.appleId),
             profile.deviceId, profile.attributionId, static_cast<std::int64_t>(profile.level),
             static_cast<std::int64_t>(profile.score), profile.document.dump()})) {
      return true;
    }
  }
  return false;
}

// Package, alias and creation number are not written, so changes to them in `profile` are not
// saved. An unknown id runs without error but changes no row, hence the check for exactly one. The
// lock covers both steps, so the count can't come from another thread's statement.
bool ServerStore::Update(const Profile& profile) {
  std::lock_guard lock(_mutex);
  return Run(_db,
             "UPDATE profiles SET fb_id = ?2, apple_id = ?3, device_id = ?4, attribution_id = ?5, level = ?6, score = ?7,"
             " document = ?8 WHERE id = ?1",
             {profile.id, OptionalText(profile.fbId), OptionalText(profile.appleId), profile.deviceId,
              profile.attributionId, static_cast<std::int64_t>(profile.level), static_cast<std::int64_t>(profile.score),
              profile.document.dump()}) &&
         sqlite3_changes(_db) == 1;
}

// The id must belong to the given package, otherwise nothing is deleted and the result is false.
// Only the profile row goes; rows in other tables that name the id stay.
bool ServerStore::Delete(const std::string& package, const std::string& id) {
  std::lock_guard lock(_mutex);
  return Run(_db, "DELETE FROM profiles WHERE package = ?1 AND id = ?2", {package, id}) && sqlite3_changes(_db) == 1;
}

// Only the digest is kept, so the token can't be read back from the database. Storing the same
// token again replaces its kind, user and expiry.
void ServerStore::StoreToken(const std::string& token, int kind, const std::string& userId, std::int64_t expiresAt) {
  std::lock_guard lock(_mutex);
  Run(_db, "INSERT OR REPLACE INTO tokens (digest, kind, user_id, expires) VALUES (?1, ?2, ?3, ?4)",
      {Digest(token), static_cast<std::int64_t>(kind), userId, expiresAt});
}

// Empty when the token is unknown, expired or of another kind, so one kind can't be used in place
// of the other. The expiry second itself is already too late: with expires = 1000, the token works
// at now = 999 but not at 1000.
std::string ServerStore::TokenUser(const std::string& token, int kind, std::int64_t now) {
  if (token.empty()) return {};
  std::lock_guard lock(_mutex);
  std::string user;
  Run(_db, "SELECT user_id FROM tokens WHERE digest = ?1 AND kind = ?2 AND expires > ?3",
      {Digest(token), static_cast<std::int64_t>(kind), now}, [&](sqlite3_stmt* row) { user = ColumnText(row, 0); });
  return user;
}

// Removes the token whatever its kind; an unknown one is no error.
void ServerStore::RevokeToken(const std::string& token) {
  std::lock_guard lock(_mutex);
  Run(_db, "DELETE FROM tokens WHERE digest = ?1", {Digest(token)});
}

void ServerStore::RevokeAllTokens() {
  std::lock_guard lock(_mutex);
  Exec("DELETE FROM tokens");
}

// The id is the primary key, so a second request with the same id leaves the first row unchanged.
void ServerStore::AddFriendRequest(const FriendRequestRow& row) {
  std::lock_guard lock(_mutex);
  Run(_db, "INSERT INTO friend_requests (id, from_user, to_user, sent_at, status) VALUES (?1, ?2, ?3, ?4, ?5)",
      {row.id, row.fromUser, row.toUser, row.sentAt, static_cast<std::int64_t>(row.status)});
}

namespace {
// Fills FriendRequestRow by position: the order of its members and of the columns in both SELECTs
// below must agree.
FriendRequestRow ReadRequest(sqlite3_stmt* row) {
  return {ColumnText(row, 0), ColumnText(row, 1), ColumnText(row, 2), ColumnText(row, 3), sqlite3_column_int(row, 4)};
}
// FindCard and CardsTo must select their columns in this order. Expiry and claim time may be NULL
// in the table and then come back as empty strings.
CardRow ReadCard(sqlite3_stmt* row) {
  CardRow card;
  card.transactionId = ColumnText(row, 0);
  card.fromUser = ColumnText(row, 1);
  card.toUser = ColumnText(row, 2);
  card.cardId = sqlite3_column_int(row, 3);
  card.setId = sqlite3_column_int(row, 4);
  card.expiry = ColumnText(row, 5);
  card.status = ColumnText(row, 6);
  card.sentAt = ColumnText(row, 7);
  card.claimedAt = ColumnText(row, 8);
  return card;
}
}  // namespace

std::optional<FriendRequestRow> ServerStore::FindFriendRequest(const std::string& id) {
  std::lock_guard lock(_mutex);
  std::optional<FriendRequestRow> found;
  Run(_db, "SELECT id, from_user, to_user, sent_at, status FROM friend_requests WHERE id = ?1", {id},
      [&](sqlite3_stmt* row) { found = ReadRequest(row); });
  return found;
}

// Covers requests the user sent as well as received, but only those with status 0. Once
// SetFriendRequestStatus gives another status, a request drops out here while FindFriendRequest
// still returns it. The id settles the order of requests sent at the same time.
std::vector<FriendRequestRow> ServerStore::FriendRequestsOf(const std::string& userId) {
  std::lock_guard lock(_mutex);
  std::vector<FriendRequestRow> rows;
  Run(_db,
      "SELECT id, from_user, to_user, sent_at, status FROM friend_requests WHERE (from_user = ?1 OR to_user = ?1)"
      " AND status = 0 ORDER BY sent_at, id",
      {userId}, [&](sqlite3_stmt* row) { rows.push_back(ReadRequest(row)); });
  return rows;
}

// Changes the request alone; the friendship rows are written separately by AddFriends.
void ServerStore::SetFriendRequestStatus(const std::string& id, int status) {
  std::lock_guard lock(_mutex);
  Run(_db, "UPDATE friend_requests SET status = ?2 WHERE id = ?1", {id, static_cast<std::int64_t>(status)});
}

// A friendship is two rows, one for each direction: "u1" and "u2" give (u1, u2) and (u2, u1).
// FriendsOf can therefore search a single column. Pairs already present are skipped, so repeating
// the call does no harm.
void ServerStore::AddFriends(const std::string& a, const std::string& b) {
  std::lock_guard lock(_mutex);
  Run(_db, "INSERT OR IGNORE INTO friends (user_id, friend_id) VALUES (?1, ?2), (?2, ?1)", {a, b});
}

// Deletes both directions in one statement, whichever way round the ids are given. True if at
// least one row was there.
bool ServerStore::RemoveFriends(const std::string& a, const std::string& b) {
  std::lock_guard lock(_mutex);
  Run(_db, "DELETE FROM friends WHERE (user_id = ?1 AND friend_id = ?2) OR (user_id = ?2 AND friend_id = ?1)", {a, b});
  return sqlite3_changes(_db) > 0;
}

std::vector<std::string> ServerStore::FriendsOf(const std::string& userId) {
  std::lock_guard lock(_mutex);
  std::vector<std::string> ids;
  Run(_db, "SELECT friend_id FROM friends WHERE user_id = ?1 ORDER BY friend_id", {userId},
      [&](sqlite3_stmt* row) { ids.push_back(ColumnText(row, 0)); });
  return ids;
}

// Replaces the whole list for that id rather than adding to it. An empty list is stored as "[]".
void ServerStore::SetFacebookFriends(const std::string& fbId, const std::vector<std::string>& friends) {
  std::lock_guard lock(_mutex);
  Run(_db, "INSERT OR REPLACE INTO facebook_friends (fb_id, list) VALUES (?1, ?2)", {fbId, Json(friends).dump()});
}

std::vector<std::string> ServerStore::FacebookFriends(const std::string& fbId) {
  std::lock_guard lock(_mutex);
  std::vector<std::string> ids;
  Run(_db, "SELECT list FROM facebook_friends WHERE fb_id = ?1", {fbId}, [&](sqlite3_stmt* row) {
    const Json list = Json::parse(ColumnText(row, 0), nullptr, false);
    // Leaves only the callback, so text that isn't a JSON array gives an empty result, the same as
    // an unknown id. Items that aren't strings are skipped: ["10", 7, "12"] yields "10" and "12".
    if (!list.is_array()) return;
    for (const auto& item : list) {
      if (item.is_string()) ids.push_back(item.get<std::string>());
    }
  });
  return ids;
}

// An empty expiry is stored as NULL, which ReadCard turns back into an empty string. The claim
// time starts as NULL whatever the row holds; ClaimCard sets it.
void ServerStore::AddCard(const CardRow& row) {
  std::lock_guard lock(_mutex);
  Run(_db,
      "INSERT INTO cards (transaction_id, from_user, to_user, card_id, set_id, expiry, status, sent_at, claimed_at)"
      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, NULL)",
      {row.transactionId, row.fromUser, row.toUser, static_cast<std::int64_t>(row.cardId),
       static_cast<std::int64_t>(row.setId), row.expiry.empty() ? Bound(nullptr) : Bound(row.expiry), row.status,
       row.sentAt});
}

std::optional<CardRow> ServerStore::FindCard(const std::string& transactionId) {
  std::lock_guard lock(_mutex);
  std::optional<CardRow> found;
  Run(_db,
      "SELECT transaction_id, from_user, to_user, card_id, set_id, expiry, status, sent_at, claimed_at FROM cards"
      " WHERE transaction_id = ?1",
      {transactionId}, [&](sqlite3_stmt* row) { found = ReadCard(row); });
  return found;
}

// With includeClaimed, ?2 is 1 and the status test is bypassed, so cards of every status are
// listed. Without it only the exact text 'Pending' passes, so AddCard's caller must use that
// spelling for a card to show up here.
std::vector<CardRow> ServerStore::CardsTo(const std::string& userId, bool includeClaimed) {
  std::lock_guard lock(_mutex);
  std::vector<CardRow> rows;
  Run(_db,
      "SELECT transaction_id, from_user, to_user, card_id, set_id, expiry, status, sent_at, claimed_at FROM cards"
      " WHERE to_user = ?1 AND (?2 = 1 OR status = 'Pending') ORDER BY sent_at, transaction_id",
      {userId, static_cast<std::int64_t>(includeClaimed ? 1 : 0)}, [&](sqlite3_stmt* row) { rows.push_back(ReadCard(row)); });
  return rows;
}

// The row is kept: FindCard still returns it, while CardsTo lists it only with includeClaimed.
void ServerStore::ClaimCard(const std::string& transactionId, const std::string& claimedAt) {
  std::lock_guard lock(_mutex);
  Run(_db, "UPDATE cards SET status = 'Claimed', claimed_at = ?2 WHERE transaction_id = ?1", {transactionId, claimedAt});
}

}  // namespace GameServerTool
