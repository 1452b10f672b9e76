// A local stand-in for the studio's game server: the endpoints the game's client calls, its login and
// token rotation, profiles in an SQLite file, and faults a test scripts. Listens on loopback only.
//
// Login is by a bare user id, as the client's protocol has it: whoever knows an id can log in as it.
// That is the protocol's weakness, kept here so the client is tested against what it really speaks.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/gameserver/ServerStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace GameServerTool {

struct ServerOptions {
  std::string host = "127.0.0.1";  // a loopback address or "localhost"; any other is refused
  int port = 0;                     // 0: a free port chosen by the system
  std::filesystem::path database;   // empty: in memory
  std::string certFile;             // with keyFile: https
  std::string keyFile;
  int accessTokenSeconds = 900;     // an expired access token is renewed through the refresh token
  int refreshTokenSeconds = 30 * 24 * 3600;
  bool quiet = true;                // false: one stdout line per request (method, target, status)
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
  std::string method;
  std::string target;  // as sent: path and query, escapes kept
  HeaderList headers;
  std::string body;
  int status = 0;  // what the server answered (0: dropped)

  // The first header of that name, without regard to case; nullopt when absent.
  std::optional<std::string> Header(const std::string& name) const;
};

// Applied to the next `times` requests that match (method and a part of the target, empty for any).
struct Fault {
  std::string method;
  std::string targetContains;
  int times = 1;
  int delayMs = 0;              // wait before answering
  int status = 0;               // answer this status in place of the endpoint's
  std::optional<std::string> body;  // answer this body (malformed JSON, for instance)
  HeaderList headers;           // headers added to the answer (rotation headers, Location)
  bool drop = false;            // close the connection in the middle of the answer

  // Chained set-up: Fault().On("POST", "/update/").Answer(401).
  Fault& On(std::string onMethod, std::string onTarget) {
    method = std::move(onMethod);
    targetContains = std::move(onTarget);
    return *this;
  }
  Fault& Times(int count) { times = count; return *this; }
  Fault& Delay(int ms) { delayMs = ms; return *this; }
  Fault& Answer(int answerStatus) { status = answerStatus; return *this; }
  Fault& Body(std::string text) { body = std::move(text); return *this; }
  Fault& Header(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); return *this; }
  Fault& Drop() { drop = true; return *this; }
};

class LocalGameServer {
 public:
  explicit LocalGameServer(ServerOptions options = {});
  ~LocalGameServer();
  LocalGameServer(const LocalGameServer&) = delete;
  LocalGameServer& operator=(const LocalGameServer&) = delete;

  // Opens the database, binds and serves on a thread of its own. False with `error` when it cannot.
  bool Start(std::string* error = nullptr);
  // Stops serving; waits for the answers in progress (delays end early).
  void Stop();
  // Blocks until Stop is called from elsewhere.
  void Wait();

  int Port() const { return _port; }
  // "http://127.0.0.1:<port>" (https with a certificate).
  std::string BaseUrl() const;

  void AddFault(Fault fault);
  void ClearFaults();
  // Every token issued so far stops working: the next authorised call answers 401.
  void ExpireTokens();
  // Issues a token pair for the user, as a login would (for tests that start signed in).
  std::pair<std::string, std::string> IssueTokens(const std::string& userId);

  // Requests are recorded once answered; this counts those that arrived (matching as a fault does), so a
  // test can act while an answer is held back.
  int Arrivals(const std::string& method, const std::string& targetContains) const;
  std::vector<RecordedRequest> Requests() const;
  void ClearRequests();
  ServerStore& Store() { return _store; }

 private:
  struct Route;
  void Handle(const httplib::Request& request, httplib::Response& response);
  std::optional<Fault> TakeFault(const std::string& method, const std::string& target);
  void Record(RecordedRequest request);

  ServerOptions _options;
  ServerStore _store;
  std::unique_ptr<httplib::Server> _server;
  std::thread _thread;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  mutable std::mutex _mutex;
  std::vector<Fault> _faults;
  std::vector<RecordedRequest> _requests;
  std::vector<std::pair<std::string, std::string>> _arrivals;  // method and target
};

// Whether the host names this machine only (127.0.0.0/8, ::1, localhost).
bool IsLoopbackHost(const std::string& host);

}  // namespace GameServerTool
