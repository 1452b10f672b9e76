// What the HTTP layer is asked to send and what it answers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Http {

struct Header {
  std::string name;
  std::string value;
};

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PUT or DELETE
  std::string url;
  // Sent in this order; an empty value is sent as an empty header, not dropped.
  std::vector<Header> headers;
  // The raw request body; sent for every method but GET, even when empty.
  std::string body;
  // Whole seconds for the whole exchange; zero or less means DEFAULT_TIMEOUT_SECONDS.
  int timeoutSeconds = 0;
  // A PEM file of the authorities to trust in place of the system's (tests trust their own authority).
  std::string caBundleFile;
};

struct HttpResponse {
  // The HTTP status, or 0 when no response arrived.
  int status = 0;
  // Why no response arrived; for a status of 400 or more, the response's status line.
  std::string error;
  // In the order received; only the last response's when several arrive (an interim 100 Continue).
  std::vector<Header> headers;
  std::string body;

  // A response arrived and its status is below 400 (a 3xx included: redirects are not followed).
  bool Succeeded() const { return status > 0 && status < 400; }
  // The first header of that name, matched without regard to case; null when absent.
  const std::string* FindHeader(std::string_view name) const;
};

}  // namespace Platform::Http
