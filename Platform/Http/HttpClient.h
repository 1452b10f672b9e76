// The HTTP client on libcurl's multi interface: requests run while the frame loop polls once per frame,
// and every completion is delivered inside Poll, on the frame thread, never inside the call that sent.
//
// Transport rules that no caller can loosen: TLS peer and host verification always on; only https, plus
// plain http to a loopback host (127.0.0.0/8, ::1, localhost); hosts under ".invalid" are never looked
// up; no proxy from the environment; redirects are answered, not followed; the path is sent exactly as
// given (no "." or ".." folding); header names and values with control characters are refused. A refused
// request sends nothing and completes at the next Poll with status 0 and the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Http/HttpTypes.h"

namespace Platform::Http {

class HttpClient {
 public:
  static constexpr std::size_t MAX_BODY_BYTES = 8u << 20;
  static constexpr int DEFAULT_TIMEOUT_SECONDS = 20;
  // Set to "1": the shared client traces (SetTrace).
  static constexpr const char* TRACE_VARIABLE = "TOLPA_HTTP_TRACE";

  using Completion = std::function<void(HttpResponse)>;

  HttpClient();
  // Transfers still running are dropped without their completions.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client the game shares, made on first use (tracing when TRACE_VARIABLE says so); destroyed with
  // the static state.
  static HttpClient& Default();

  // Starts the request; `done` (when set) runs exactly once, inside a later Poll.
  void Send(HttpRequest request, Completion done);

  // Frame thread, once per frame: moves every transfer on without blocking, then runs the completions
  // of those that ended (and of the requests refused since the last Poll). A throwing completion is
  // logged and the rest still run; a request sent by a completion starts moving at the next Poll.
  void Poll();

  // Requests sent whose completion has not run yet.
  std::size_t InFlight() const;

  // Trace lines (method, URL, header names and values, body sizes) in the log. Values of the
  // authorisation and token headers are written as "<redacted>", and bodies are never written.
  void SetTrace(bool on);

  // Whether plain http may go to this host: a loopback address or "localhost".
  static bool IsLoopbackHost(std::string_view host);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Platform::Http
