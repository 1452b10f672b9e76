// libcurl multi-interface client: one easy handle per request, moved on by Poll on the frame thread.
#include "Platform/Http/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Platform::Http {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads b for the length of a. The casts keep
  // tolower off negative char values, which it does not accept.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && EqualsIgnoreCase(text.substr(text.size() - tail.size()), tail);
}

// RFC 9110 token characters.
bool IsTokenChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsValidHeaderName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); });
}

// Horizontal tab is the one control character a field value may hold; CR, LF and NUL would split or end it.
bool IsValidHeaderValue(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t') || u == 0x7f;
  });
}

// Header values that carry credentials; traces show their names only.
bool IsSecretHeader(std::string_view name) {
  for (std::string_view secret : {"authorization", "proxy-authorization", "cookie", "set-cookie", "x-refresh-token",
                                  "x-new-access-token", "x-new-refresh-token"}) {
    if (EqualsIgnoreCase(name, secret)) return true;
  }
  return false;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlParts {
  std::string scheme;
  std::string host;
};

// Parses with libcurl's own parser, so the host checked is the host libcurl will connect to.
bool ParseUrl(const std::string& url, UrlParts& parts, std::string& error) {
  CURLU* handle = curl_url();
  if (!handle) {
    error = "out of memory";
    return false;
  }
  bool ok = false;
  // With no flags libcurl guesses no scheme, so "host/path" is malformed here instead of becoming
  // http.
  if (const CURLUcode code = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0); code != CURLUE_OK) {
    error = Format("malformed URL ({0})", curl_url_strerror(code));
  } else {
    // curl_url_get allocates these. Both start as null because a failed scheme read skips the host
    // read, and curl_free takes null.
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      parts.scheme = scheme;
      parts.host = host;
      ok = true;
    } else {
      error = "malformed URL (no scheme or host)";
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(handle);
  return ok;
}

// Empty when the request may go out; otherwise why it is refused.
std::string Refusal(const HttpRequest& request) {
  if (request.method != "GET" && request.method != "POST" && request.method != "PUT" && request.method != "DELETE") {
    return Format("method \"{0}\" is not supported", request.method.substr(0, 16));
  }
  UrlParts parts;
  std::string error;
  if (!ParseUrl(request.url, parts, error)) return error;
  const bool https = EqualsIgnoreCase(parts.scheme, "https");
  if (!https && !EqualsIgnoreCase(parts.scheme, "http")) return Format("scheme \"{0}\" is not allowed", parts.scheme);
  // Reserved never to resolve (RFC 6761), so it is not looked up at all.
  if (EqualsIgnoreCase(parts.host, "invalid") || EndsWithIgnoreCase(parts.host, ".invalid")) {
    return Format("Could not resolve host: {0}", parts.host);
  }
  if (!https && !HttpClient::IsLoopbackHost(parts.host)) {
    return Format("plain http to {0} refused: only https leaves this machine", parts.host);
  }
  for (const Header& header : request.headers) {
    if (!IsValidHeaderName(header.name)) return "header refused: its name is not a valid token";
    if (!IsValidHeaderValue(header.value)) return Format("header {0} refused: its value holds a control character", header.name);
  }
  return {};
}

}  // namespace

// Returns the first match when a name is repeated. The pointer leads into this response and lasts
// only as long as its headers stay unchanged.
const std::string* HttpResponse::FindHeader(std::string_view name) const {
  for (const Header& header : headers) {
    if (EqualsIgnoreCase(header.name, name)) return &header.value;
  }
  return nullptr;
}

// Judges the text of the host and looks nothing up, so a name other than localhost gives false
// even if it would resolve to this machine.
bool HttpClient::IsLoopbackHost(std::string_view host) {
  if (EqualsIgnoreCase(host, "localhost")) return true;
  std::string text(host);
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
    in6_addr address{};
    return inet_pton(AF_INET6, text.substr(1, text.size() - 2).c_str(), &address) == 1 &&
           IN6_IS_ADDR_LOOPBACK(&address);
  }
  in_addr address{};
  if (inet_pton(AF_INET, text.c_str(), &address) != 1) return false;
  // The whole 127 block counts. s_addr is in network order, so ntohl comes first: 0x7F000001
  // shifted right by 24 leaves 0x7F, which is 127.
  return (ntohl(address.s_addr) >> 24) == 127;
}

// One transfer and everything libcurl reads from while it runs.
struct Transfer {
  // libcurl reads the body from here during the transfer, without a copy, so the request must stay
  // put until the handle is gone.
  HttpRequest request;
  HttpClient::Completion done;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  HttpResponse response;
  std::string statusLine;
  bool bodyTooLarge = false;

  // The handle goes first because it refers to the header list and the error buffer. Once added to
  // the multi handle, it must be removed from there before this runs.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }
};

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  // Keyed by easy handle, which is how libcurl names a finished transfer in its messages. The
  // transfers are held by pointer so that the address given to the callbacks stays the same.
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  // Answers settled in Send, kept until the next Poll so that a completion never runs inside Send.
  std::deque<std::pair<Completion, HttpResponse>> refused;
  bool started = false;  // a transfer was added since the last perform
  bool trace = false;

  // Static because libcurl takes a plain function pointer; user is the CURLOPT_WRITEDATA value.
  // The size is tested before the append, so the body can reach MAX_BODY_BYTES exactly but not
  // pass it.
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > MAX_BODY_BYTES) {
      transfer->bodyTooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    transfer->response.body.append(data, bytes);
    return bytes;
  }

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // libcurl calls this for each header line, the status line and the closing blank line
    // included. The blank line trims to nothing and matches neither branch.
    const std::string_view line = Trim(std::string_view(data, bytes));
    if (line.rfind("HTTP/", 0) == 0) {
      // Each response (an interim 100 Continue, then the real one) starts its own header block.
      transfer->statusLine = std::string(line);
      transfer->response.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
      // Splits at the first colon, so "Date: 10:20" gives the name Date and the value 10:20.
      // Repeated headers are each kept, in order.
      transfer->response.headers.push_back({std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return bytes;
  }

  void Trace(const HttpRequest& request) const {
    if (!trace) return;
    Log::Info(Format("HTTP > {0} {1} ({2} body bytes)", request.method, request.url, request.body.size()));
    for (const Header& header : request.headers) {
      Log::Info(Format("HTTP >   {0}: {1}", header.name, IsSecretHeader(header.name) ? "<redacted>" : header.value));
    }
  }

  void Trace(const Transfer& transfer) const {
    if (!trace) return;
    Log::Info(Format("HTTP < {0} {1} ({2} body bytes){3}", transfer.response.status, transfer.request.url,
                     transfer.response.body.size(),
                     transfer.response.error.empty() ? std::string() : " " + transfer.response.error));
    for (const Header& header : transfer.response.headers) {
      Log::Info(Format("HTTP <   {0}: {1}", header.name, IsSecretHeader(header.name) ? "<redacted>" : header.value));
    }
  }

  // Whether a perform has work: a new transfer, a socket ready, or a libcurl timer run out. One poll over
  // every socket is far cheaper than a perform, which checks each transfer's socket on its own.
  bool Due() {
    // A new transfer has no socket yet for the wait below to report, so it needs a perform to get
    // going.
    if (started) {
      started = false;
      return true;
    }
    int ready = 0;
    // The zero timeout makes this a check that does not block. An error here counts as work, so
    // that the perform still runs.
    if (curl_multi_wait(multi, nullptr, 0, 0, &ready) != CURLM_OK) return true;
    long timeoutMs = -1;
    if (curl_multi_timeout(multi, &timeoutMs) != CURLM_OK) return true;
    // A timeout of -1 means no timer is set and 40 that one has 40 ms left; only 0 means one has
    // run out.
    return ready > 0 || timeoutMs == 0;
  }

  // Sets up the handle; false with `error` when libcurl refuses an option.
  bool Configure(Transfer& transfer, std::string& error) {
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.request;
    const long timeoutMs = 1000L * (request.timeoutSeconds > 0 ? request.timeoutSeconds : DEFAULT_TIMEOUT_SECONDS);
    bool ok = true;
    // After the first failure the remaining options are skipped and ok stays false. The value goes
    // through a variadic call unconverted, so its type must be the one the option expects: long,
    // curl_off_t or a pointer.
    const auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_PROXY, "");  // no proxy from the environment
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caBundleFile.empty()) set(CURLOPT_CAINFO, request.caBundleFile.c_str());
    set(CURLOPT_TIMEOUT_MS, timeoutMs);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    set(CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    set(CURLOPT_HEADERDATA, &transfer);
    set(CURLOPT_PRIVATE, &transfer);

    bool hasContentType = false;
    for (const Header& header : request.headers) {
      hasContentType = hasContentType || EqualsIgnoreCase(header.name, "Content-Type");
      // libcurl drops "Name:" and sends "Name;" as an empty header.
      const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
      transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    // The body of a GET is not sent. For the others POSTFIELDS alone would mean POST, so
    // CUSTOMREQUEST puts in the real method, and the explicit size lets a body with NUL bytes go
    // out whole.
    if (request.method == "GET") {
      set(CURLOPT_HTTPGET, 1L);
    } else {
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      set(CURLOPT_POSTFIELDS, request.body.c_str());
      set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
      // Neither libcurl's form content type nor its 100-continue wait: the body goes as given, at once.
      if (!hasContentType) transfer.headerList = curl_slist_append(transfer.headerList, "Content-Type:");
      transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    }
    // libcurl keeps only the pointer, so the list lives in the transfer and is handed over once
    // complete.
    if (transfer.headerList) set(CURLOPT_HTTPHEADER, transfer.headerList);
    if (!ok) error = "the transfer could not be set up";
    return ok;
  }

  // Turns libcurl's result into the answer. A response that arrived keeps its status and body even
  // at 404, with the status line as error; a failed transfer has status 0, an error, and no
  // partial body or headers.
  void Finish(Transfer& transfer, CURLcode code) {
    HttpResponse& response = transfer.response;
    if (code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
      response.status = static_cast<int>(status);
      if (response.status >= 400) response.error = transfer.statusLine;
      if (response.status == 0) response.error = "no response";
    } else {
      response.status = 0;
      // Two routes lead to the limit: a declared length over it gives CURLE_FILESIZE_EXCEEDED,
      // while a body without one is stopped by OnBody and ends as a write error.
      if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = Format("response body over {0} bytes", MAX_BODY_BYTES);
      } else {
        response.error = transfer.errorBuffer[0] ? std::string(transfer.errorBuffer) : curl_easy_strerror(code);
      }
      response.body.clear();
      response.headers.clear();
    }
  }
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {
  // Must come before curl_multi_init. If that returns null, the client still exists and Send
  // refuses each request.
  GlobalInit();
  _impl->multi = curl_multi_init();
}

// libcurl wants easy handles removed from the multi handle, then cleaned up, then the multi handle
// itself. Completions still waiting are dropped without being called.
HttpClient::~HttpClient() {
  for (auto& [easy, transfer] : _impl->running) curl_multi_remove_handle(_impl->multi, easy);
  _impl->running.clear();
  if (_impl->multi) curl_multi_cleanup(_impl->multi);
}

// The client is made on first use, and again on the first use after the registered reset, reading
// the trace variable each time. A reference kept across a reset dangles.
HttpClient& HttpClient::Default() {
  static std::unique_ptr<HttpClient> slot;
  static StaticStateRegistration reset("Platform.Http.HttpClient.Default", [] { slot.reset(); });
  if (!slot) {
    slot = std::make_unique<HttpClient>();
    if (const char* trace = std::getenv(TRACE_VARIABLE); trace && std::string_view(trace) == "1") slot->SetTrace(true);
  }
  return *slot;
}

// Either starts the transfer or queues its refusal; the completion runs from a later Poll in both
// cases.
void HttpClient::Send(HttpRequest request, Completion done) {
  const auto refuse = [this](const HttpRequest& refusedRequest, Completion refusedDone, std::string why) {
    // The URL is shown cut short; headers (which may hold credentials) never are.
    Log::Error(Format("HTTP {0} {1} refused: {2}", refusedRequest.method.substr(0, 16), refusedRequest.url.substr(0, 200), why));
    HttpResponse response;
    response.error = std::move(why);
    _impl->refused.emplace_back(std::move(refusedDone), std::move(response));
  };
  if (std::string why = Refusal(request); !why.empty()) return refuse(request, std::move(done), std::move(why));
  if (!_impl->multi) return refuse(request, std::move(done), "the HTTP client could not start");

  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  transfer->easy = curl_easy_init();
  std::string error = "the transfer could not be made";
  if (!transfer->easy || !_impl->Configure(*transfer, error)) {
    return refuse(transfer->request, std::move(transfer->done), error);
  }
  if (curl_multi_add_handle(_impl->multi, transfer->easy) != CURLM_OK) {
    return refuse(transfer->request, std::move(transfer->done), "the transfer could not be started");
  }
  _impl->Trace(transfer->request);
  _impl->started = true;
  CURL* easy = transfer->easy;
  _impl->running.emplace(easy, std::move(transfer));
}

void HttpClient::Poll() {
  // Everything finished is gathered first and the completions run last, when the queue and the map
  // are no longer being walked, so a completion can call Send. If that request is refused, the
  // next Poll answers it.
  std::vector<std::pair<Completion, HttpResponse>> ready;
  while (!_impl->refused.empty()) {
    ready.push_back(std::move(_impl->refused.front()));
    _impl->refused.pop_front();
  }
  if (!_impl->running.empty() && _impl->Due()) {
    int stillRunning = 0;
    curl_multi_perform(_impl->multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_impl->multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // Copied out now, as the message is no longer valid once its handle is removed.
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      auto found = _impl->running.find(easy);
      if (found == _impl->running.end()) continue;
      // Takes ownership, so the transfer and its easy handle are destroyed at the end of this
      // pass, after the handle has left the multi handle.
      std::unique_ptr<Transfer> transfer = std::move(found->second);
      _impl->running.erase(found);
      curl_multi_remove_handle(_impl->multi, easy);
      _impl->Finish(*transfer, code);
      _impl->Trace(*transfer);
      ready.emplace_back(std::move(transfer->done), std::move(transfer->response));
    }
  }
  for (auto& [done, response] : ready) {
    if (!done) continue;
    // An exception from one completion is logged, so the others in the batch still get their
    // answers.
    try {
      done(std::move(response));
    } catch (const std::exception& e) {
      Log::Exception(e.what(), "HttpClient");
    } catch (...) {
      Log::Exception("unknown exception in an HTTP completion", "HttpClient");
    }
  }
}

// Counts queued refusals too, since their completions have yet to run. Answers that Poll is
// delivering are no longer counted.
std::size_t HttpClient::InFlight() const { return _impl->running.size() + _impl->refused.size(); }

void HttpClient::SetTrace(bool on) { _impl->trace = on; }

}  // namespace Platform::Http
